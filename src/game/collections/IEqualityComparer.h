#pragma once
#include <cstdint>

namespace com::plumeo::zendriks {

// Key equality with its hash: equal keys must have equal hashes.
template <typename T>
class IEqualityComparer {
public:
    virtual ~IEqualityComparer() = default;
    virtual bool Equals(const T& x, const T& y) const = 0;
    virtual int32_t GetHashCode(const T& value) const = 0;

protected:
    IEqualityComparer() = default;
    IEqualityComparer(const IEqualityComparer&) = default;
    IEqualityComparer& operator=(const IEqualityComparer&) = default;
};

}  // namespace com::plumeo::zendriks
