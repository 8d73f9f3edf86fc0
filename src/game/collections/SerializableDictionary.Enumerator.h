#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

#include "game/collections/InvalidOperationException.h"

namespace com::plumeo::zendriks {

// Walks the live slots of a dictionary in increasing slot order, and stops with an error once the
// dictionary has changed under it. A small value: copies advance independently.
template <typename TKey, typename TValue>
class SerializableDictionary<TKey, TValue>::Enumerator : public IDictionaryEnumerator {
public:
    // What the untyped current value is: an untyped entry, or an untyped pair.
    static constexpr int32_t DictEntry = 1;
    static constexpr int32_t KeyValuePair = 2;

    Enumerator(const SerializableDictionary* dictionary, int32_t getEnumeratorRetType)
        : dictionary(dictionary), version(dictionary->version), getEnumeratorRetType(getEnumeratorRetType) {}

    bool MoveNext() override {
        if (version != dictionary->version)
            throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
        while (index < dictionary->count) {
            auto at = static_cast<size_t>(index);
            ++index;
            if (dictionary->entriesHashCode[at] >= 0) {
                current = Pair{dictionary->entriesKey[at], dictionary->entriesValue[at]};
                return true;
            }
        }
        index = dictionary->count + 1;
        current = Pair();
        return false;
    }

    // Without checks: the empty pair before the first advance and after the end.
    const Pair& Current() const { return current; }

    void Reset() override {
        if (version != dictionary->version)
            throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
        index = 0;
        current = Pair();
    }

    DictionaryEntry Entry() const override {
        CheckOnEntry();
        return DictionaryEntry{current.key, current.value};
    }
    std::any Key() const override {
        CheckOnEntry();
        return current.key;
    }
    std::any Value() const override {
        CheckOnEntry();
        return current.value;
    }

    void Dispose() {}

protected:
    std::any UntypedCurrent() const override {
        CheckOnEntry();
        if (getEnumeratorRetType == DictEntry) return DictionaryEntry{current.key, current.value};
        return current;
    }

private:
    void CheckOnEntry() const {
        if (index == 0 || index == dictionary->count + 1)
            throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
    }

    const SerializableDictionary* dictionary;
    int32_t version;
    // The next slot to look at; the dictionary's count + 1 once ended.
    int32_t index = 0;
    Pair current{};
    int32_t getEnumeratorRetType;
};

}  // namespace com::plumeo::zendriks
