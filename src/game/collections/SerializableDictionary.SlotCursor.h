#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

#include "game/collections/InvalidOperationException.h"
#include "game/collections/SR.h"

namespace com::plumeo::zendriks {

// The walk every dictionary enumerator makes: the live slots in increasing slot order, stopping
// with an error once the dictionary has changed under it. A small value: copies advance
// independently.
template <typename TKey, typename TValue>
class SerializableDictionary<TKey, TValue>::SlotCursor {
public:
    explicit SlotCursor(const SerializableDictionary* dictionary)
        : dictionary(dictionary), version(dictionary->version) {}

    // The next live slot, or -1 once past the last one.
    int32_t Next() {
        CheckVersion();
        while (index < dictionary->count) {
            int32_t at = index++;
            if (dictionary->entriesHashCode[At(at)] >= 0) return at;
        }
        index = dictionary->count + 1;
        return -1;
    }

    // Back to before the first slot.
    void Restart() {
        CheckVersion();
        index = 0;
    }

    // Fails unless the walk stands on a slot: it does not before the first advance or after the end.
    void CheckOnEntry() const {
        if (index == 0 || index == dictionary->count + 1)
            throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
    }

    const SerializableDictionary& Dictionary() const { return *dictionary; }

private:
    void CheckVersion() const {
        if (version != dictionary->version) throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
    }

    const SerializableDictionary* dictionary;
    int32_t version;
    // The next slot to look at; the dictionary's count + 1 once ended.
    int32_t index = 0;
};

}  // namespace com::plumeo::zendriks
