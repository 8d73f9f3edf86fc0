#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/collections/ArgumentException.h"
#include "game/collections/ArgumentNullException.h"
#include "game/collections/EnumeratorIterator.h"
#include "game/collections/EqualityComparer.h"
#include "game/collections/HashHelpers.h"
#include "game/collections/Nullability.h"
#include "game/collections/StoredFields.h"
#include "game/collections/StoredTableValidator.h"

namespace com::plumeo::zendriks {

// Maps each key to the values stored under it, oldest first. Pairs are only ever appended and
// occupy slots 0 to count - 1; every new pair leads its bucket's chain. The whole state lies in
// plain arrays and a counter, so that it can be stored with a scene or an asset.
//
// Used through a named derived class with fixed key and value kinds; the constructors are open
// to derived classes only.
template <typename TKey, typename TElement>
class SerializableLookup {
public:
    class LookupCollection;
    class Grouping;
    class Enumerator;

    SerializableLookup(const SerializableLookup&) = delete;
    SerializableLookup& operator=(const SerializableLookup&) = delete;
    virtual ~SerializableLookup() = default;

    // Pairs, not keys.
    int32_t Count() const { return count; }

    // Key equality and hash; every hash and every equality test asks for it afresh.
    virtual const IEqualityComparer<TKey>& Comparer() const { return EqualityComparer<TKey>::Default(); }

    // Appends the pair, whether or not the key is present.
    void Add(const TKey& key, const TElement& value) { InsertUsing(*this, key, value); }
    bool Contains(const TKey& key) const { return FindEntry(key) >= 0; }

    // The value of the key's newest pair.
    bool TryGetValue(const TKey& key, TElement& value) const {
        int32_t i = FindEntry(key);
        if (i >= 0) {
            value = entriesValue[At(i)];
            return true;
        }
        value = TElement();
        return false;
    }

    // A new view of the key's values; empty for an absent key.
    LookupCollection Item(const TKey& key) const;

    // Empties the lookup, keeping its capacity.
    void Clear() {
        if (count <= 0) return;
        std::fill(buckets.begin(), buckets.end(), -1);
        for (int32_t i = 0; i < count; ++i) {
            entriesHashCode[At(i)] = 0;
            entriesNext[At(i)] = 0;
            entriesKey[At(i)] = TKey();
            entriesValue[At(i)] = TElement();
        }
        count = 0;
        ++version;
    }

    // Rebuilds at capacity exactly Count with the pairs grouped by key, keys in order of first
    // appearance and each key's values in their order. When that moves a pair, views made before
    // see a change, since their slot numbers no longer name the same pairs.
    void TrimExcess();

    // One grouping per distinct key, in order of each key's first pair.
    Enumerator GetEnumerator() const;
    EnumeratorIterator<Enumerator> begin() const;
    EnumeratorEnd end() const { return {}; }

    // Writes the stored fields.
    void Store(engine::Json& json) const {
        json = engine::Json::object();
        json["buckets"] = buckets;
        json["count"] = count;
        json["entriesHashCode"] = entriesHashCode;
        json["entriesNext"] = entriesNext;
        json["entriesKey"] = entriesKey;
        json["entriesValue"] = entriesValue;
    }

    // Takes the stored fields as they were stored, without rehashing. A table whose fields do not
    // fit together is refused with an argument error and leaves this lookup empty. Views made
    // before see a change either way.
    void Restore(const engine::Json& json) {
        ++version;
        try {
            StoredFields::RequireObject(json);
            auto storedBuckets = StoredFields::ReadArray<int32_t>(json, "buckets");
            auto storedCount = StoredFields::ReadInt32(json, "count", 0);
            auto storedHashCodes = StoredFields::ReadArray<int32_t>(json, "entriesHashCode");
            auto storedNext = StoredFields::ReadArray<int32_t>(json, "entriesNext");
            auto storedKeys = StoredFields::ReadArray<TKey>(json, "entriesKey");
            auto storedValues = StoredFields::ReadArray<TElement>(json, "entriesValue");
            StoredTableValidator::CheckLookup(storedBuckets, storedHashCodes, storedNext, storedKeys.size(),
                                              storedValues.size(), storedCount);
            for (int32_t i = 0; i < storedCount; ++i)
                if (Nullability<TKey>::IsNone(storedKeys[At(i)])) StoredFields::Refuse("entriesKey");
            buckets = std::move(storedBuckets);
            count = storedCount;
            entriesHashCode = std::move(storedHashCodes);
            entriesNext = std::move(storedNext);
            entriesKey = std::move(storedKeys);
            entriesValue = std::move(storedValues);
        } catch (const ArgumentException&) {
            count = 0;
            Initialize(0, false);
            throw;
        }
    }

    friend void to_json(engine::Json& json, const SerializableLookup& lookup) { lookup.Store(json); }
    friend void from_json(const engine::Json& json, SerializableLookup& lookup) { lookup.Restore(json); }

protected:
    SerializableLookup() { Initialize(0, false); }
    explicit SerializableLookup(int32_t initialCapacity) { Initialize(initialCapacity, false); }
    // Capacity exactly `staticCapacity` when `forceSize`, as trimming needs.
    SerializableLookup(int32_t staticCapacity, bool forceSize) { Initialize(staticCapacity, forceSize); }

private:
    static size_t At(int32_t i) { return static_cast<size_t>(i); }
    int32_t Capacity() const { return static_cast<int32_t>(buckets.size()); }

    void Initialize(int32_t capacity, bool forceSize) {
        int32_t size = forceSize ? capacity : HashHelpers::GetPrime(capacity);
        buckets.assign(At(size), -1);
        entriesHashCode.assign(At(size), 0);
        entriesNext.assign(At(size), -1);
        entriesKey.assign(At(size), TKey());
        entriesValue.assign(At(size), TElement());
    }

    // The key's newest pair, or -1.
    int32_t FindEntry(const TKey& key) const {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        if (buckets.empty()) return -1;
        int32_t hashCode = Comparer().GetHashCode(key) & 0x7FFFFFFF;
        for (int32_t i = buckets[At(hashCode % Capacity())]; i >= 0; i = entriesNext[At(i)])
            if (entriesHashCode[At(i)] == hashCode && Comparer().Equals(entriesKey[At(i)], key)) return i;
        return -1;
    }

    // Every slot of the key, newest first.
    std::vector<int32_t> FindEntries(const TKey& key) const {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        std::vector<int32_t> slots;
        if (buckets.empty()) return slots;
        int32_t hashCode = Comparer().GetHashCode(key) & 0x7FFFFFFF;
        for (int32_t i = buckets[At(hashCode % Capacity())]; i >= 0; i = entriesNext[At(i)])
            if (entriesHashCode[At(i)] == hashCode && Comparer().Equals(entriesKey[At(i)], key)) slots.push_back(i);
        return slots;
    }

    // Whether no lower slot holds a key equal to the key of `slot`.
    bool IsFirstOfKey(int32_t slot) const {
        int32_t hashCode = entriesHashCode[At(slot)];
        for (int32_t i = buckets[At(hashCode % Capacity())]; i >= 0; i = entriesNext[At(i)])
            if (i < slot && entriesHashCode[At(i)] == hashCode && Comparer().Equals(entriesKey[At(i)], entriesKey[At(slot)]))
                return false;
        return true;
    }

    // Appends with the key equality of `owner`.
    void InsertUsing(const SerializableLookup& owner, const TKey& key, const TElement& value) {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        if (buckets.empty()) Initialize(0, false);
        int32_t hashCode = owner.Comparer().GetHashCode(key) & 0x7FFFFFFF;
        if (count == Capacity()) Resize();
        int32_t index = count;
        // Key and value are copied before any link changes, so a failed copy leaves the lookup whole.
        entriesKey[At(index)] = key;
        entriesValue[At(index)] = value;
        entriesHashCode[At(index)] = hashCode;
        int32_t bucket = hashCode % Capacity();
        entriesNext[At(index)] = buckets[At(bucket)];
        buckets[At(bucket)] = index;
        ++count;
        ++version;
    }

    // Grows to the next size, relinking the pairs in increasing slot order.
    void Resize() {
        int32_t newSize = HashHelpers::ExpandPrime(count);
        std::vector<int32_t> newBuckets(At(newSize), -1);
        std::vector<int32_t> newHashCodes(At(newSize), 0);
        std::vector<int32_t> newNext(At(newSize), 0);
        std::vector<TKey> newKeys(At(newSize));
        std::vector<TElement> newValues(At(newSize));
        std::copy_n(entriesHashCode.begin(), count, newHashCodes.begin());
        std::copy_n(entriesKey.begin(), count, newKeys.begin());
        std::copy_n(entriesValue.begin(), count, newValues.begin());
        for (int32_t i = 0; i < count; ++i) {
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

    // Stored fields.
    std::vector<int32_t> buckets;
    int32_t count = 0;
    std::vector<int32_t> entriesHashCode;
    std::vector<int32_t> entriesNext;
    std::vector<TKey> entriesKey;
    std::vector<TElement> entriesValue;
    // Not stored.
    int32_t version = 0;
};

}  // namespace com::plumeo::zendriks

#include "game/collections/SerializableLookup.LookupCollection.h"
#include "game/collections/SerializableLookup.Grouping.h"
#include "game/collections/SerializableLookup.Enumerator.h"

namespace com::plumeo::zendriks {

template <typename TKey, typename TElement>
typename SerializableLookup<TKey, TElement>::LookupCollection SerializableLookup<TKey, TElement>::Item(
    const TKey& key) const {
    return LookupCollection(this, key);
}

template <typename TKey, typename TElement>
typename SerializableLookup<TKey, TElement>::Enumerator SerializableLookup<TKey, TElement>::GetEnumerator() const {
    return Enumerator(this);
}

template <typename TKey, typename TElement>
EnumeratorIterator<typename SerializableLookup<TKey, TElement>::Enumerator> SerializableLookup<TKey, TElement>::begin()
    const {
    return EnumeratorIterator<Enumerator>(GetEnumerator());
}

template <typename TKey, typename TElement>
void SerializableLookup<TKey, TElement>::TrimExcess() {
    SerializableLookup trimmed(count, true);
    bool moved = false;
    for (Enumerator groupings = GetEnumerator(); groupings.MoveNext();) {
        const TKey& key = groupings.Current().Key();
        std::vector<int32_t> slots = FindEntries(key);
        for (auto slot = slots.rbegin(); slot != slots.rend(); ++slot) {
            if (trimmed.count != *slot) moved = true;
            // Hashed with this lookup's own comparer, so a derived one still finds its keys.
            trimmed.InsertUsing(*this, key, entriesValue[At(*slot)]);
        }
    }
    buckets = std::move(trimmed.buckets);
    count = trimmed.count;
    entriesHashCode = std::move(trimmed.entriesHashCode);
    entriesNext = std::move(trimmed.entriesNext);
    entriesKey = std::move(trimmed.entriesKey);
    entriesValue = std::move(trimmed.entriesValue);
    if (moved) ++version;
}

}  // namespace com::plumeo::zendriks
