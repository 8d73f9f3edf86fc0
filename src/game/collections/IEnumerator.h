#pragma once
#include <any>

namespace com::plumeo::zendriks {

// Untyped enumeration. Typed enumerators hide Current() with their own typed one.
class IEnumerator {
public:
    virtual ~IEnumerator() = default;
    virtual bool MoveNext() = 0;
    std::any Current() const { return UntypedCurrent(); }
    virtual void Reset() = 0;

protected:
    IEnumerator() = default;
    IEnumerator(const IEnumerator&) = default;
    IEnumerator& operator=(const IEnumerator&) = default;
    virtual std::any UntypedCurrent() const = 0;
};

}  // namespace com::plumeo::zendriks
