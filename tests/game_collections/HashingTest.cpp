/*
 * Pins down the numbers that the collections build on: the table of prime sizes, the rounding and
 * growth computed from it, and the hash of each supported kind of value. The size table is checked
 * against its defining rule by a separate primality test, then at chosen entries, while the hashes
 * are compared with fixed results, so a change to either shows up here.
 */
#include <limits>

#include "game_collections/CollectionTestSupport.h"
#include "game/collections/HashHelpers.h"
#include "game/collections/StableHash.h"

namespace collections_test {
namespace {

// Trial division by odd numbers up to the square root. The 64-bit divisor keeps d * d from
// overflowing for the sizes tested here.
bool IsPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

TEST(HashHelpers, SizesAreEachTheSmallestPrimeAboveOneAndAFifthOfThePrevious) {
    const auto& primes = HashHelpers::primes;
    ASSERT_EQ(primes.size(), 104u);
    EXPECT_EQ(primes[0], 3);
    EXPECT_EQ(primes[1], 7);
    // The rule starts at index 2, since after 3 it would give 5, not 7. It stops before 103, the
    // fixed upper limit.
    for (size_t i = 2; i < 103; ++i) {
        int64_t previous = primes[i - 1];
        ASSERT_TRUE(IsPrime(primes[i])) << i;
        // The factor 1.2 in whole numbers: after 7, 11 passes as 55 > 42. The loop below then
        // rejects 10 and 9 as primes and stops at 8, where 40 > 42 fails.
        ASSERT_GT(5 * int64_t{primes[i]}, 6 * previous) << i;
        for (int64_t n = primes[i] - 1; 5 * n > 6 * previous; --n) ASSERT_FALSE(IsPrime(n)) << i << " " << n;
    }
    EXPECT_EQ(primes[2], 11);
    EXPECT_EQ(primes[9], 71);
    EXPECT_EQ(primes[71], 7199369);
    EXPECT_EQ(primes[72], 8639249);
    EXPECT_EQ(primes[99], 1186785773);
    EXPECT_EQ(primes[101], 1708971541);
    EXPECT_EQ(primes[102], 2050765853);
    EXPECT_EQ(primes[103], HashHelpers::MaxPrimeArrayLength);
    EXPECT_EQ(HashHelpers::GetMinPrime(), 3);
}

TEST(HashHelpers, GetPrimeAndExpandPrime) {
    // Rounds up to the next listed size, so 14 gives 17. A request above the last entry comes back
    // unchanged.
    struct Case {
        int32_t min;
        int32_t prime;
    } getPrime[] = {{0, 3}, {3, 3}, {4, 7}, {7, 7}, {8, 11}, {14, 17}, {2146435069, 2146435069}, {2146435070, 2146435070}};
    for (const auto& c : getPrime) EXPECT_EQ(HashHelpers::GetPrime(c.min), c.prime) << c.min;

    // Growth doubles, then rounds up: 7 becomes 14, then 17. From 1073741823 on, the doubled size
    // passes the limit and is held to it.
    struct Growth {
        int32_t oldSize;
        int32_t newSize;
    } expand[] = {{3, 7}, {7, 17}, {17, 37}, {1073741823, 2146435069}, {1073741824, 2146435069}, {2146435068, 2146435069}};
    for (const auto& c : expand) EXPECT_EQ(HashHelpers::ExpandPrime(c.oldSize), c.newSize) << c.oldSize;

    // A size at or beyond the largest cannot grow; doubling it no longer overflows.
    const Raised overflow = BadArgument("Arg_HTCapacityOverflow");
    EXPECT_EQ(RaisedBy([] { HashHelpers::GetPrime(-1); }), overflow);
    EXPECT_EQ(RaisedBy([] { HashHelpers::ExpandPrime(HashHelpers::MaxPrimeArrayLength); }), overflow);
    EXPECT_EQ(RaisedBy([] { HashHelpers::ExpandPrime(std::numeric_limits<int32_t>::max()); }), overflow);
}

TEST(StableHash, DependsOnTheValueAlone) {
    // 32-bit FNV-1a reference values.
    EXPECT_EQ(StableHash::Of(std::string()), static_cast<int32_t>(0x811C9DC5u));
    EXPECT_EQ(StableHash::Of(std::string("a")), static_cast<int32_t>(0xE40C292Cu));
    EXPECT_EQ(StableHash::Of(std::string("foobar")), static_cast<int32_t>(0xBF9CF968u));
    EXPECT_EQ(StableHash::Of(std::string_view("foobar")), StableHash::Of("foobar"));

    EXPECT_EQ(StableHash::Of(int32_t{-1}), -1);
    EXPECT_EQ(StableHash::Of(int32_t{12345}), 12345);
    EXPECT_EQ(StableHash::Of(uint32_t{0xFFFFFFFFu}), -1);
    // The upper half 1 and the lower half 2 combine to 3, so both halves count.
    EXPECT_EQ(StableHash::Of(int64_t{0x100000002}), 3);
    EXPECT_EQ(StableHash::Of(true), 1);
    // The two zeros compare equal but differ in their bits, so equal keys would be lost if the raw
    // bits were hashed.
    EXPECT_EQ(StableHash::Of(0.0), StableHash::Of(-0.0));
    EXPECT_EQ(StableHash::Of(std::optional<int32_t>()), 0);
    EXPECT_EQ(StableHash::Of(std::optional<int32_t>(7)), 7);
}

}  // namespace
}  // namespace collections_test
