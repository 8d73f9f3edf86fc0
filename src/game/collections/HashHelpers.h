#pragma once
#include <array>
#include <cstdint>

namespace com::plumeo::zendriks {

// Table sizes for the hash collections.
class HashHelpers {
public:
    // The largest table size.
    static constexpr int32_t MaxPrimeArrayLength = 2146435069;

    // 3, 7, then each the smallest prime above 1.2 times the one before, ending with the largest size.
    static const std::array<int32_t, 104> primes;

    // The first size of `primes` not below `min`, or `min` itself beyond the last size.
    static int32_t GetPrime(int32_t min);
    // The size to grow a table of `oldSize` slots to: at least twice as large, capped at the largest.
    static int32_t ExpandPrime(int32_t oldSize);
    static int32_t GetMinPrime();
};

}  // namespace com::plumeo::zendriks
