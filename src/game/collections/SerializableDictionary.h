#pragma once
#include <any>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/collections/ArgumentException.h"
#include "game/collections/ArgumentNullException.h"
#include "game/collections/Array.h"
#include "game/collections/CopyTargetCheck.h"
#include "game/collections/DictionaryEntry.h"
#include "game/collections/EnumeratorIterator.h"
#include "game/collections/EqualityComparer.h"
#include "game/collections/HashSlots.h"
#include "game/collections/IDictionary.h"
#include "game/collections/KeyNotFoundException.h"
#include "game/collections/KeyValuePair.h"
#include "game/collections/Nullability.h"
#include "game/collections/SR.h"
#include "game/collections/StoredFields.h"
#include "game/collections/StoredTableValidator.h"

namespace com::plumeo::zendriks {

// A hash dictionary whose whole state lies in plain arrays and counters, so that it can be
// stored with a scene or an asset and restored as it was.
//
// Slots: `count` slots have been used since the last clearing or growth; a used slot is live
// when its hash code is 0 or more and free when it is -1. Free slots form a list through
// `entriesNext`, newest first, from `freeList`. Each bucket heads a chain of live slots through
// `entriesNext`. Keys are never none.
//
// Used through a named derived class with fixed key and value kinds; the constructors are open
// to derived classes only. The untyped surface is reached through IDictionary.
template <typename TKey, typename TValue>
class SerializableDictionary : public IDictionary, private HashSlots<TKey, TValue> {
public:
    using Pair = KeyValuePair<TKey, TValue>;
    class Enumerator;
    class KeyCollection;
    class ValueCollection;

    SerializableDictionary(const SerializableDictionary&) = delete;
    SerializableDictionary& operator=(const SerializableDictionary&) = delete;
    ~SerializableDictionary() override { delete _syncRoot.load(); }

    int32_t Count() const override { return count - freeCount; }

    // Key equality and hash; every hash and every equality test asks for it afresh.
    virtual const IEqualityComparer<TKey>& Comparer() const { return EqualityComparer<TKey>::Default(); }

    // The kept views, made on first request.
    KeyCollection& Keys() const;
    ValueCollection& Values() const;

    TValue Item(const TKey& key) const {
        int32_t i = FindEntry(key);
        if (i < 0) throw KeyNotFoundException();
        return entriesValue[At(i)];
    }
    // Adds the key or overwrites its value.
    void SetItem(const TKey& key, const TValue& value) { Insert(key, value, false); }
    void Add(const TKey& key, const TValue& value) { Insert(key, value, true); }
    bool ContainsKey(const TKey& key) const { return FindEntry(key) >= 0; }

    bool ContainsValue(const TValue& value) const {
        const auto& equality = EqualityComparer<TValue>::Default();
        for (int32_t i = 0; i < count; ++i)
            if (entriesHashCode[At(i)] >= 0 && equality.Equals(entriesValue[At(i)], value)) return true;
        return false;
    }

    bool TryGetValue(const TKey& key, TValue& value) const {
        int32_t i = FindEntry(key);
        if (i >= 0) {
            value = entriesValue[At(i)];
            return true;
        }
        value = TValue();
        return false;
    }

    bool Remove(const TKey& key) {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        if (buckets.empty()) return false;
        int32_t hashCode = HashOf(*this, key);
        int32_t bucket = hashCode % Capacity();
        int32_t last = -1;
        for (int32_t i = buckets[At(bucket)]; i >= 0; last = i, i = entriesNext[At(i)]) {
            if (entriesHashCode[At(i)] == hashCode && Comparer().Equals(entriesKey[At(i)], key)) {
                if (last < 0) buckets[At(bucket)] = entriesNext[At(i)];
                else entriesNext[At(last)] = entriesNext[At(i)];
                entriesHashCode[At(i)] = -1;
                entriesNext[At(i)] = freeList;
                entriesKey[At(i)] = TKey();
                entriesValue[At(i)] = TValue();
                freeList = i;
                ++freeCount;
                ++version;
                return true;
            }
        }
        return false;
    }

    // Empties the table, keeping its capacity.
    void Clear() override {
        if (count <= 0) return;
        ClearSlots();
        freeCount = 0;
        freeList = -1;
        ++version;
    }

    // Rebuilds the table at capacity exactly Count, the live entries in their old order in the
    // first slots. When that moves an entry, enumerations and views made before see a change,
    // since their slot numbers no longer name the same entries.
    void TrimExcess() {
        SerializableDictionary trimmed(Count(), true);
        bool moved = false;
        for (int32_t i = 0; i < count; ++i) {
            if (entriesHashCode[At(i)] < 0) continue;
            if (trimmed.count != i) moved = true;
            // Hashed with this table's own comparer, so a derived one still finds its keys.
            trimmed.InsertUsing(*this, entriesKey[At(i)], entriesValue[At(i)], true);
        }
        TakeSlots(std::move(trimmed));
        freeCount = trimmed.freeCount;
        freeList = trimmed.freeList;
        if (moved) ++version;
    }

    Enumerator GetEnumerator() const;
    EnumeratorIterator<Enumerator> begin() const;
    EnumeratorEnd end() const { return {}; }

    // The table as a collection of key-value pairs.
    void Add(const Pair& pair) { Insert(pair.key, pair.value, true); }
    bool Contains(const Pair& pair) const {
        int32_t i = FindEntry(pair.key);
        return i >= 0 && EqualityComparer<TValue>::Default().Equals(entriesValue[At(i)], pair.value);
    }
    bool Remove(const Pair& pair) {
        if (!Contains(pair)) return false;
        Remove(pair.key);
        return true;
    }
    // Every live entry, in slot order, into `array` from `index` on.
    void CopyTo(std::vector<Pair>* array, int32_t index) const {
        CopyTargetCheck::Typed(array, index, Count());
        for (int32_t i = 0; i < count; ++i)
            if (entriesHashCode[At(i)] >= 0) (*array)[At(index++)] = Pair{entriesKey[At(i)], entriesValue[At(i)]};
    }
    bool IsReadOnly() const override { return false; }

    // Untyped surface.
    static bool IsCompatibleKey(const std::any& key) {
        if (!key.has_value()) throw ArgumentNullException("key");
        return key.type() == typeid(TKey);
    }
    bool IsFixedSize() const override { return false; }
    // Into a target of pairs, of untyped entries, or of untyped values (each entry as an untyped
    // pair); any other target is refused.
    void CopyTo(Array* array, int32_t index) const override {
        CopyTargetCheck::Untyped(array, index, Count());
        if (auto* pairs = array->As<Pair>()) {
            CopyTo(pairs, index);
            return;
        }
        if (auto* entries = array->As<DictionaryEntry>()) {
            for (int32_t i = 0; i < count; ++i)
                if (entriesHashCode[At(i)] >= 0)
                    (*entries)[At(index++)] = DictionaryEntry{entriesKey[At(i)], entriesValue[At(i)]};
            return;
        }
        if (array->ElementType() == typeid(std::any)) {
            for (int32_t i = 0; i < count; ++i) {
                if (entriesHashCode[At(i)] < 0) continue;
                if (!array->SetValue(std::any(Pair{entriesKey[At(i)], entriesValue[At(i)]}), index++))
                    throw ArgumentException(SR::Argument_InvalidArrayType, "array");
            }
            return;
        }
        throw ArgumentException(SR::Argument_InvalidArrayType, "array");
    }
    bool IsSynchronized() const override { return false; }
    // One lock token per table for callers that lock around their own use.
    std::mutex& SyncRoot() const override {
        std::mutex* token = _syncRoot.load();
        if (!token) {
            auto made = std::make_unique<std::mutex>();
            if (_syncRoot.compare_exchange_strong(token, made.get())) token = made.release();
        }
        return *token;
    }

    // Writes the stored fields.
    void Store(engine::Json& json) const {
        StoreSlots(json);
        json["freeCount"] = freeCount;
        json["freeList"] = freeList;
    }

    // Takes the stored fields as they were stored, without rehashing. A table whose fields do not
    // fit together is refused with an argument error and leaves this table empty. Enumerations
    // and views made before see a change either way.
    void Restore(const engine::Json& json) {
        ++version;
        try {
            Table stored = ReadSlots(json);
            auto storedFreeCount = StoredFields::ReadInt32(json, "freeCount", 0);
            auto storedFreeList = StoredFields::ReadInt32(json, "freeList", -1);
            StoredTableValidator::CheckDictionary(stored.buckets, stored.entriesHashCode, stored.entriesNext,
                                                  stored.entriesKey.size(), stored.entriesValue.size(), stored.count,
                                                  storedFreeCount, storedFreeList);
            for (int32_t i = 0; i < stored.count; ++i)
                if (stored.entriesHashCode[At(i)] >= 0 && Nullability<TKey>::IsNone(stored.entriesKey[At(i)]))
                    StoredFields::Refuse("entriesKey");
            TakeSlots(std::move(stored));
            freeCount = storedFreeCount;
            freeList = storedFreeList;
        } catch (const ArgumentException&) {
            count = 0;
            freeCount = 0;
            Initialize(0, false);
            throw;
        }
    }

    friend void to_json(engine::Json& json, const SerializableDictionary& dictionary) { dictionary.Store(json); }
    friend void from_json(const engine::Json& json, SerializableDictionary& dictionary) { dictionary.Restore(json); }

protected:
    SerializableDictionary() { Initialize(0, false); }
    explicit SerializableDictionary(int32_t initialCapacity) { Initialize(initialCapacity, false); }
    // Capacity exactly `staticCapacity` when `forceSize`, as trimming needs.
    SerializableDictionary(int32_t staticCapacity, bool forceSize) { Initialize(staticCapacity, forceSize); }

    std::any UntypedItem(const std::any& key) const override {
        if (IsCompatibleKey(key)) {
            int32_t i = FindEntry(*std::any_cast<TKey>(&key));
            if (i >= 0) return Box(entriesValue[At(i)]);
        }
        return {};
    }
    void UntypedSetItem(const std::any& key, const std::any& value) override { UntypedInsert(key, value, false); }
    void UntypedAdd(const std::any& key, const std::any& value) override { UntypedInsert(key, value, true); }
    bool UntypedContains(const std::any& key) const override {
        return IsCompatibleKey(key) && ContainsKey(*std::any_cast<TKey>(&key));
    }
    void UntypedRemove(const std::any& key) override {
        if (IsCompatibleKey(key)) Remove(*std::any_cast<TKey>(&key));
    }
    ICollection& UntypedKeys() const override;
    ICollection& UntypedValues() const override;
    std::unique_ptr<IDictionaryEnumerator> UntypedGetEnumerator() const override;

private:
    using Table = HashSlots<TKey, TValue>;
    using Table::At, Table::Capacity, Table::HashOf, Table::SizeSlots, Table::FindSlot, Table::LinkSlot, Table::Resize,
        Table::ClearSlots, Table::StoreSlots, Table::ReadSlots, Table::TakeSlots;
    // Stored fields, with freeCount and freeList below.
    using Table::buckets, Table::count, Table::entriesHashCode, Table::entriesNext, Table::entriesKey, Table::entriesValue;

    class SlotCursor;
    template <typename Slots>
    class SlotCollection;

    // What each view reads: the kind of its items, the slot array holding them, what its
    // Contains asks and the message its refused changes raise.
    struct KeySlots {
        using Element = TKey;
        static constexpr const char* readOnly = SR::NotSupported_KeyCollectionSet;
        static const std::vector<TKey>& Of(const SerializableDictionary& dictionary) { return dictionary.entriesKey; }
        static bool Contains(const SerializableDictionary& dictionary, const TKey& key) {
            return dictionary.ContainsKey(key);
        }
    };
    struct ValueSlots {
        using Element = TValue;
        static constexpr const char* readOnly = SR::NotSupported_ValueCollectionSet;
        static const std::vector<TValue>& Of(const SerializableDictionary& dictionary) { return dictionary.entriesValue; }
        static bool Contains(const SerializableDictionary& dictionary, const TValue& value) {
            return dictionary.ContainsValue(value);
        }
    };

    static std::any Box(const TValue& value) {
        if (Nullability<TValue>::IsNone(value)) return {};
        return value;
    }

    // Unused slots link to 0.
    void Initialize(int32_t capacity, bool forceSize) {
        SizeSlots(capacity, forceSize, 0);
        freeList = -1;
    }

    int32_t FindEntry(const TKey& key) const { return FindSlot(*this, key); }

    void Insert(const TKey& key, const TValue& value, bool add) { InsertUsing(*this, key, value, add); }

    // Inserts with the key equality of `owner`.
    void InsertUsing(const SerializableDictionary& owner, const TKey& key, const TValue& value, bool add) {
        if (Nullability<TKey>::IsNone(key)) throw ArgumentNullException("key");
        if (buckets.empty()) Initialize(0, false);
        int32_t hashCode = HashOf(owner, key);
        for (int32_t i = buckets[At(hashCode % Capacity())]; i >= 0; i = entriesNext[At(i)]) {
            if (entriesHashCode[At(i)] == hashCode && owner.Comparer().Equals(entriesKey[At(i)], key)) {
                if (add) throw ArgumentException(SR::Argument_AddingDuplicate);
                entriesValue[At(i)] = value;
                ++version;
                return;
            }
        }
        // Key and value are copied before any link changes, so a failed copy leaves the table whole.
        int32_t index;
        if (freeCount > 0) {
            index = freeList;
            entriesKey[At(index)] = key;
            entriesValue[At(index)] = value;
            freeList = entriesNext[At(index)];
            --freeCount;
        } else {
            if (count == Capacity()) Resize();
            index = count;
            entriesKey[At(index)] = key;
            entriesValue[At(index)] = value;
            ++count;
        }
        LinkSlot(index, hashCode);
        ++version;
    }

    void UntypedInsert(const std::any& key, const std::any& value, bool add) {
        if (!key.has_value()) throw ArgumentNullException("key");
        if (!value.has_value() && !Nullability<TValue>::CanHoldNone) throw ArgumentNullException("value");
        const TKey* typedKey = std::any_cast<TKey>(&key);
        if (!typedKey) throw ArgumentException(SR::Format(SR::Arg_WrongType, {key.type().name(), typeid(TKey).name()}), "key");
        TValue typedValue{};
        if (value.has_value()) {
            const TValue* given = std::any_cast<TValue>(&value);
            if (!given)
                throw ArgumentException(SR::Format(SR::Arg_WrongType, {value.type().name(), typeid(TValue).name()}), "value");
            typedValue = *given;
        }
        Insert(*typedKey, typedValue, add);
    }

    // Stored fields besides the slot arrays.
    int32_t freeCount = 0;
    int32_t freeList = -1;
    // Not stored.
    int32_t version = 0;
    mutable std::unique_ptr<KeyCollection> keys;
    mutable std::unique_ptr<ValueCollection> values;
    mutable std::atomic<std::mutex*> _syncRoot{nullptr};
};

}  // namespace com::plumeo::zendriks

#include "game/collections/SerializableDictionary.SlotCursor.h"
#include "game/collections/SerializableDictionary.Enumerator.h"
#include "game/collections/SerializableDictionary.SlotCollection.h"
#include "game/collections/SerializableDictionary.KeyCollection.h"
#include "game/collections/SerializableDictionary.ValueCollection.h"

namespace com::plumeo::zendriks {

template <typename TKey, typename TValue>
typename SerializableDictionary<TKey, TValue>::KeyCollection& SerializableDictionary<TKey, TValue>::Keys() const {
    if (!keys) keys = std::make_unique<KeyCollection>(this);
    return *keys;
}

template <typename TKey, typename TValue>
typename SerializableDictionary<TKey, TValue>::ValueCollection& SerializableDictionary<TKey, TValue>::Values() const {
    if (!values) values = std::make_unique<ValueCollection>(this);
    return *values;
}

template <typename TKey, typename TValue>
typename SerializableDictionary<TKey, TValue>::Enumerator SerializableDictionary<TKey, TValue>::GetEnumerator() const {
    return Enumerator(this, Enumerator::KeyValuePair);
}

template <typename TKey, typename TValue>
EnumeratorIterator<typename SerializableDictionary<TKey, TValue>::Enumerator>
SerializableDictionary<TKey, TValue>::begin() const {
    return EnumeratorIterator<Enumerator>(GetEnumerator());
}

template <typename TKey, typename TValue>
ICollection& SerializableDictionary<TKey, TValue>::UntypedKeys() const {
    return Keys();
}

template <typename TKey, typename TValue>
ICollection& SerializableDictionary<TKey, TValue>::UntypedValues() const {
    return Values();
}

template <typename TKey, typename TValue>
std::unique_ptr<IDictionaryEnumerator> SerializableDictionary<TKey, TValue>::UntypedGetEnumerator() const {
    return std::make_unique<Enumerator>(this, Enumerator::DictEntry);
}

}  // namespace com::plumeo::zendriks
