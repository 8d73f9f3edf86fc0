#pragma once
#include <cstdint>
#include <mutex>

#include "game/collections/Array.h"

namespace com::plumeo::zendriks {

// Untyped collection surface: a count, copying into an untyped array, and the lock token.
class ICollection {
public:
    virtual ~ICollection() = default;
    virtual int32_t Count() const = 0;
    virtual void CopyTo(Array* array, int32_t index) const = 0;
    virtual bool IsSynchronized() const = 0;
    virtual std::mutex& SyncRoot() const = 0;

protected:
    ICollection() = default;
    ICollection(const ICollection&) = default;
    ICollection& operator=(const ICollection&) = default;
};

}  // namespace com::plumeo::zendriks
