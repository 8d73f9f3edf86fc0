#pragma once
#include "game/collections/IEqualityComparer.h"
#include "game/collections/StableHash.h"

namespace com::plumeo::zendriks {

// The default equality of a kind: its own Equals(other) where it has one, else ==; hashes by
// StableHash.
template <typename T>
class EqualityComparer : public IEqualityComparer<T> {
public:
    static const EqualityComparer& Default() {
        static const EqualityComparer instance;
        return instance;
    }

    bool Equals(const T& x, const T& y) const override {
        if constexpr (requires { { x.Equals(y) } -> std::convertible_to<bool>; }) return x.Equals(y);
        else return x == y;
    }

    int32_t GetHashCode(const T& value) const override { return StableHash::Of(value); }
};

}  // namespace com::plumeo::zendriks
