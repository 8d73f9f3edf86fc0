#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

#include "game/collections/InvalidOperationException.h"
#include "game/collections/NotSupportedException.h"

namespace com::plumeo::zendriks {

// A read-only view of a dictionary's values, in slot order.
template <typename TKey, typename TValue>
class SerializableDictionary<TKey, TValue>::ValueCollection : public ICollection {
public:
    // Walks the values of the live slots; fails once the dictionary has changed.
    class Enumerator : public IEnumerator {
    public:
        explicit Enumerator(const SerializableDictionary* dictionary)
            : dictionary(dictionary), version(dictionary->version) {}

        bool MoveNext() override {
            if (version != dictionary->version)
                throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
            while (index < dictionary->count) {
                auto at = static_cast<size_t>(index);
                ++index;
                if (dictionary->entriesHashCode[at] >= 0) {
                    currentValue = dictionary->entriesValue[at];
                    return true;
                }
            }
            index = dictionary->count + 1;
            currentValue = TValue();
            return false;
        }

        const TValue& Current() const { return currentValue; }

        void Reset() override {
            if (version != dictionary->version)
                throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
            index = 0;
            currentValue = TValue();
        }

        void Dispose() {}

    protected:
        std::any UntypedCurrent() const override {
            if (index == 0 || index == dictionary->count + 1)
                throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
            return currentValue;
        }

    private:
        const SerializableDictionary* dictionary;
        int32_t index = 0;
        int32_t version;
        TValue currentValue{};
    };

    explicit ValueCollection(const SerializableDictionary* dictionary)
        : dictionary(dictionary ? dictionary : throw ArgumentNullException("dictionary")) {}

    int32_t Count() const override { return dictionary->Count(); }
    Enumerator GetEnumerator() const { return Enumerator(dictionary); }
    EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorEnd end() const { return {}; }

    void CopyTo(std::vector<TValue>* array, int32_t index) const {
        CopyTargetCheck::Typed(array, index, Count());
        for (int32_t i = 0; i < dictionary->count; ++i)
            if (dictionary->entriesHashCode[At(i)] >= 0) (*array)[At(index++)] = dictionary->entriesValue[At(i)];
    }

    bool Contains(const TValue& value) const { return dictionary->ContainsValue(value); }
    bool IsReadOnly() const { return true; }
    void Add(const TValue&) { throw NotSupportedException(SR::NotSupported_ValueCollectionSet); }
    void Clear() { throw NotSupportedException(SR::NotSupported_ValueCollectionSet); }
    bool Remove(const TValue&) { throw NotSupportedException(SR::NotSupported_ValueCollectionSet); }

    // Into a target of values, or of untyped values; any other target is refused.
    void CopyTo(Array* array, int32_t index) const override {
        CopyTargetCheck::Untyped(array, index, Count());
        if (auto* typed = array->As<TValue>()) {
            CopyTo(typed, index);
            return;
        }
        if (array->ElementType() == typeid(std::any)) {
            for (int32_t i = 0; i < dictionary->count; ++i) {
                if (dictionary->entriesHashCode[At(i)] < 0) continue;
                if (!array->SetValue(std::any(dictionary->entriesValue[At(i)]), index++))
                    throw ArgumentException(SR::Argument_InvalidArrayType, "array");
            }
            return;
        }
        throw ArgumentException(SR::Argument_InvalidArrayType, "array");
    }

    bool IsSynchronized() const override { return false; }
    std::mutex& SyncRoot() const override { return dictionary->SyncRoot(); }

private:
    static size_t At(int32_t i) { return static_cast<size_t>(i); }

    const SerializableDictionary* dictionary;
};

}  // namespace com::plumeo::zendriks
