/*
 * Copies the keys into a new vector on each Items() call, so the caller can change the result
 * without touching the dictionary.
 */
#pragma once
#include <vector>

#include "game/collections/ArgumentNullException.h"
#include "game/collections/SerializableDictionary.h"

namespace com::plumeo::zendriks {

// Shows a dictionary's key view as an array, for inspection in a debugger.
template <typename TKey, typename TValue>
class DictionaryKeyCollectionDebugView {
public:
    using Collection = typename SerializableDictionary<TKey, TValue>::KeyCollection;

    explicit DictionaryKeyCollectionDebugView(const Collection* collection)
        : _collection(collection ? collection : throw ArgumentNullException("collection")) {}

    std::vector<TKey> Items() const {
        // Sized beforehand because CopyTo() needs room for all keys from index 0.
        std::vector<TKey> items(static_cast<size_t>(_collection->Count()));
        _collection->CopyTo(&items, 0);
        return items;
    }

private:
    // Not owned: the key view must outlive this object.
    const Collection* const _collection;
};

}  // namespace com::plumeo::zendriks
