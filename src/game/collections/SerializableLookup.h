#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/collections/ArgumentException.h"
#include "game/collections/ArgumentNullException.h"
#include "game/collections/EnumeratorIterator.h"
#include "game/collections/EqualityComparer.h"
#include "game/collections/HashSlots.h"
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
class SerializableLookup : private HashSlots<TKey, TElement> {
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
    void Add(const TKey& key, const TElement& value) { Insert(key, value); }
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
        ClearSlots();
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
    void Store(engine::Json& json) const { StoreSlots(json); }

    // Takes the stored fields as they were stored, without rehashing. A table whose fields do not
    // fit together is refused with an argument error and leaves this lookup empty. Views made
    // before see a change either way.
    void Restore(const engine::Json& json) {
        ++version;
        try {
            Table stored = ReadSlots(json);
            StoredTableValidator::CheckLookup(stored.buckets, stored.entriesHashCode, stored.entriesNext,
                                              stored.entriesKey.size(), stored.entriesValue.size(), stored.count);
            for (int32_t i = 0; i < stored.count; ++i)
                if (Nullability<TKey>::IsNone(stored.entriesKey[At(i)])) StoredFields::Refuse("entriesKey");
            TakeSlots(std::move(stored));
        } catch (const ArgumentException&) {
            count = 0;
            Initialize(0, false);
            throw;
        }
    }

    friend void to_json(engine::Json& json, const SerializableLookup& lookup) { lookup.Store(json); }
    friend void from_json(const engine::Json& json, SerializableLookup& lookup) { lookup.Restore(json); }

protected:
    // Appends the pair, whether or not the key is present.
    void Insert(const TKey& key, const TElement& value) { Insert(*this, key, value); }
    // Appends with the key equality of `owner` (trimming hashes with the lookup it trims).
    void Insert(const SerializableLookup& owner, const TKey& key, const TElement& value) {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        if (buckets.empty()) Initialize(0, false);
        int32_t hashCode = HashOf(owner, key);
        // Every used slot is live, so growing relinks them all, in increasing slot order.
        if (count == Capacity()) Resize();
        int32_t index = count;
        // Key and value are copied before any link changes, so a failed copy leaves the lookup whole.
        entriesKey[At(index)] = key;
        entriesValue[At(index)] = value;
        LinkSlot(index, hashCode);
        ++count;
        ++version;
    }

    SerializableLookup() { Initialize(0, false); }
    explicit SerializableLookup(int32_t initialCapacity) { Initialize(initialCapacity, false); }
    // Capacity exactly `staticCapacity` when `forceSize`, as trimming needs.
    SerializableLookup(int32_t staticCapacity, bool forceSize) { Initialize(staticCapacity, forceSize); }

private:
    using Table = HashSlots<TKey, TElement>;
    using Table::At, Table::Capacity, Table::HashOf, Table::SizeSlots, Table::FindSlot, Table::LinkSlot, Table::Resize,
        Table::ClearSlots, Table::StoreSlots, Table::ReadSlots, Table::TakeSlots;
    // Stored fields.
    using Table::buckets, Table::count, Table::entriesHashCode, Table::entriesNext, Table::entriesKey, Table::entriesValue;

    // Unused slots link to -1.
    void Initialize(int32_t capacity, bool forceSize) { SizeSlots(capacity, forceSize, -1); }

    // The key's newest pair, or -1.
    int32_t FindEntry(const TKey& key) const { return FindSlot(*this, key); }

    // Every slot of the key, newest first.
    std::vector<int32_t> FindEntries(const TKey& key) const {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        std::vector<int32_t> slots;
        if (buckets.empty()) return slots;
        int32_t hashCode = HashOf(*this, key);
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
            trimmed.Insert(*this, key, entriesValue[At(*slot)]);
        }
    }
    TakeSlots(std::move(trimmed));
    if (moved) ++version;
}

}  // namespace com::plumeo::zendriks
