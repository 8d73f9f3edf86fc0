/*
 * Checks a restored table by accounting for each used slot. CheckShape runs first, so that later
 * indexing stays within the arrays; WalkChains then follows the buckets' chains, marking and
 * counting slots. CheckDictionary carries the same marks into its free list, so chained and freed
 * slots together must cover the used slots exactly once, while CheckLookup allows no free slots.
 * The first failed check throws.
 */
#include "game/collections/StoredTableValidator.h"

#include <limits>

#include "game/collections/StoredFields.h"

namespace com::plumeo::zendriks {

namespace {

void CheckShape(const std::vector<int32_t>& buckets, const std::vector<int32_t>& entriesHashCode,
                const std::vector<int32_t>& entriesNext, size_t keyCount, size_t valueCount, int32_t count) {
    size_t capacity = buckets.size();
    // WalkChains casts this size to int32_t, the type of the slot numbers.
    if (capacity > static_cast<size_t>(std::numeric_limits<int32_t>::max())) StoredFields::Refuse("buckets");
    if (entriesHashCode.size() != capacity) StoredFields::Refuse("entriesHashCode");
    if (entriesNext.size() != capacity) StoredFields::Refuse("entriesNext");
    if (keyCount != capacity) StoredFields::Refuse("entriesKey");
    if (valueCount != capacity) StoredFields::Refuse("entriesValue");
    if (count < 0 || static_cast<size_t>(count) > capacity) StoredFields::Refuse("count");
}

// Walks every bucket's chain and answers how many slots they hold. Marks each slot met in `met`;
// a slot met twice means a loop or two chains sharing a tail.
int32_t WalkChains(const std::vector<int32_t>& buckets, const std::vector<int32_t>& entriesHashCode,
                   const std::vector<int32_t>& entriesNext, int32_t count, std::vector<bool>& met) {
    int32_t capacity = static_cast<int32_t>(buckets.size());
    int32_t slots = 0;
    // With no buckets the loop is skipped, so the modulo below never divides by zero.
    for (int32_t bucket = 0; bucket < capacity; ++bucket) {
        int32_t slot = buckets[static_cast<size_t>(bucket)];
        if (slot < -1 || slot >= count) StoredFields::Refuse("buckets");
        while (slot != -1) {
            auto at = static_cast<size_t>(slot);
            if (met[at]) StoredFields::Refuse("entriesNext");
            // With 3 buckets, hash 7 belongs in bucket 7 % 3 = 1. The sign needs its own test: -3
            // % 3 is 0 and would pass for bucket 0. It also keeps freed slots, whose hash is -1,
            // off the chains.
            if (entriesHashCode[at] < 0 || entriesHashCode[at] % capacity != bucket)
                StoredFields::Refuse("entriesHashCode");
            met[at] = true;
            ++slots;
            slot = entriesNext[at];
            // Must come before the next turn, which uses the slot as an index into `met`, only
            // count elements long.
            if (slot < -1 || slot >= count) StoredFields::Refuse("entriesNext");
        }
    }
    return slots;
}

}  // namespace

void StoredTableValidator::CheckDictionary(const std::vector<int32_t>& buckets,
                                           const std::vector<int32_t>& entriesHashCode,
                                           const std::vector<int32_t>& entriesNext, size_t keyCount,
                                           size_t valueCount, int32_t count, int32_t freeCount, int32_t freeList) {
    CheckShape(buckets, entriesHashCode, entriesNext, keyCount, valueCount, count);
    if (freeCount < 0 || freeCount > count) StoredFields::Refuse("freeCount");
    for (int32_t slot = 0; slot < count; ++slot)
        if (entriesHashCode[static_cast<size_t>(slot)] < -1) StoredFields::Refuse("entriesHashCode");

    std::vector<bool> met(static_cast<size_t>(count), false);
    // The used slots include freed ones: with count 5 and freeCount 2, the chains must hold 3.
    if (WalkChains(buckets, entriesHashCode, entriesNext, count, met) != count - freeCount)
        StoredFields::Refuse("freeCount");

    // With the live slots all on chains, the free list must hold exactly the other slots.
    if (freeCount == 0) {
        if (freeList != -1) StoredFields::Refuse("freeList");
        return;
    }
    int32_t slot = freeList;
    // Each step must reach a slot not met before, so a loop or a chained slot is refused. A list
    // that is too short yields -1 early and fails the range test; one that is too long is caught
    // after the loop.
    for (int32_t k = 0; k < freeCount; ++k) {
        if (slot < 0 || slot >= count) StoredFields::Refuse("freeList");
        auto at = static_cast<size_t>(slot);
        if (met[at] || entriesHashCode[at] != -1) StoredFields::Refuse("freeList");
        met[at] = true;
        slot = entriesNext[at];
    }
    if (slot != -1) StoredFields::Refuse("freeList");
}

void StoredTableValidator::CheckLookup(const std::vector<int32_t>& buckets, const std::vector<int32_t>& entriesHashCode,
                                       const std::vector<int32_t>& entriesNext, size_t keyCount, size_t valueCount,
                                       int32_t count) {
    CheckShape(buckets, entriesHashCode, entriesNext, keyCount, valueCount, count);
    std::vector<bool> met(static_cast<size_t>(count), false);
    // No slot is counted twice, so a total equal to count means each used slot is on exactly one
    // chain.
    if (WalkChains(buckets, entriesHashCode, entriesNext, count, met) != count) StoredFields::Refuse("count");
}

}  // namespace com::plumeo::zendriks
