#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/collections/ArgumentNullException.h"
#include "game/collections/HashHelpers.h"
#include "game/collections/Nullability.h"
#include "game/collections/StoredFields.h"

namespace com::plumeo::zendriks {

// The stored arrays of a chained hash table, with the sizing, finding, growing and storing that
// the serializable dictionary and lookup do alike; both inherit it privately.
//
// `count` slots have been used since the last clearing or growth. A used slot whose hash code is
// 0 or more is live and lies on the chain of bucket hashCode % capacity, linked through
// `entriesNext` from `buckets`. Key equality is the `owner` table's Comparer(), asked afresh for
// every hash and every equality test.
template <typename TKey, typename TValue>
class HashSlots {
public:
    static size_t At(int32_t i) { return static_cast<size_t>(i); }
    int32_t Capacity() const { return static_cast<int32_t>(buckets.size()); }

    // The hash code a slot keeps for `key`: the owner's hash without its sign bit.
    template <typename Owner>
    static int32_t HashOf(const Owner& owner, const TKey& key) {
        return owner.Comparer().GetHashCode(key) & 0x7FFFFFFF;
    }

    // Sizes every array afresh with no slot used: the first table size not below `capacity`, or
    // `capacity` exactly when `forceSize`. The unused slots link to `unusedNext`.
    void SizeSlots(int32_t capacity, bool forceSize, int32_t unusedNext) {
        int32_t size = forceSize ? capacity : HashHelpers::GetPrime(capacity);
        buckets.assign(At(size), -1);
        entriesHashCode.assign(At(size), 0);
        entriesNext.assign(At(size), unusedNext);
        entriesKey.assign(At(size), TKey());
        entriesValue.assign(At(size), TValue());
    }

    // The first slot on the key's chain that holds an equal key, or -1. No key is refused.
    template <typename Owner>
    int32_t FindSlot(const Owner& owner, const TKey& key) const {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        if (buckets.empty()) return -1;
        int32_t hashCode = HashOf(owner, key);
        for (int32_t i = buckets[At(hashCode % Capacity())]; i >= 0; i = entriesNext[At(i)])
            if (entriesHashCode[At(i)] == hashCode && owner.Comparer().Equals(entriesKey[At(i)], key)) return i;
        return -1;
    }

    // Gives slot `index` the hash code and puts it at the head of its bucket's chain.
    void LinkSlot(int32_t index, int32_t hashCode) {
        entriesHashCode[At(index)] = hashCode;
        int32_t bucket = hashCode % Capacity();
        entriesNext[At(index)] = buckets[At(bucket)];
        buckets[At(bucket)] = index;
    }

    // Grows to the next size, relinking the live slots in increasing order, so within each chain
    // the higher slot numbers come first. Free slots keep their links.
    void Resize() {
        int32_t newSize = HashHelpers::ExpandPrime(count);
        std::vector<int32_t> newBuckets(At(newSize), -1);
        std::vector<int32_t> newHashCodes(At(newSize), 0);
        std::vector<int32_t> newNext(At(newSize), 0);
        std::vector<TKey> newKeys(At(newSize));
        std::vector<TValue> newValues(At(newSize));
        std::copy_n(entriesHashCode.begin(), count, newHashCodes.begin());
        std::copy_n(entriesNext.begin(), count, newNext.begin());
        std::copy_n(entriesKey.begin(), count, newKeys.begin());
        std::copy_n(entriesValue.begin(), count, newValues.begin());
        for (int32_t i = 0; i < count; ++i) {
            if (newHashCodes[At(i)] < 0) continue;
            int32_t bucket = newHashCodes[At(i)] % newSize;
            newNext[At(i)] = newBuckets[At(bucket)];
            newBuckets[At(bucket)] = i;
        }
        buckets = std::move(newBuckets);
        entriesHashCode = std::move(newHashCodes);
        entriesNext = std::move(newNext);
        entriesKey = std::move(newKeys);
        entriesValue = std::move(newValues);
    }

    // Empties every bucket and resets the used slots, keeping the capacity.
    void ClearSlots() {
        std::fill(buckets.begin(), buckets.end(), -1);
        for (int32_t i = 0; i < count; ++i) {
            entriesHashCode[At(i)] = 0;
            entriesNext[At(i)] = 0;
            entriesKey[At(i)] = TKey();
            entriesValue[At(i)] = TValue();
        }
        count = 0;
    }

    // Writes the arrays and the count into a new object.
    void StoreSlots(engine::Json& json) const {
        json = engine::Json::object();
        json["buckets"] = buckets;
        json["count"] = count;
        json["entriesHashCode"] = entriesHashCode;
        json["entriesNext"] = entriesNext;
        json["entriesKey"] = entriesKey;
        json["entriesValue"] = entriesValue;
    }

    // Reads the arrays and the count as stored, in that order, without checking that they fit
    // together; a field of the wrong shape is refused.
    static HashSlots ReadSlots(const engine::Json& json) {
        StoredFields::RequireObject(json);
        HashSlots stored;
        stored.buckets = StoredFields::ReadArray<int32_t>(json, "buckets");
        stored.count = StoredFields::ReadInt32(json, "count", 0);
        stored.entriesHashCode = StoredFields::ReadArray<int32_t>(json, "entriesHashCode");
        stored.entriesNext = StoredFields::ReadArray<int32_t>(json, "entriesNext");
        stored.entriesKey = StoredFields::ReadArray<TKey>(json, "entriesKey");
        stored.entriesValue = StoredFields::ReadArray<TValue>(json, "entriesValue");
        return stored;
    }

    // Takes over the arrays and the count of `from`.
    void TakeSlots(HashSlots&& from) { *this = std::move(from); }

    std::vector<int32_t> buckets;
    int32_t count = 0;
    std::vector<int32_t> entriesHashCode;
    std::vector<int32_t> entriesNext;
    std::vector<TKey> entriesKey;
    std::vector<TValue> entriesValue;
};

}  // namespace com::plumeo::zendriks
