/*
 * Copies a dictionary's value view into a new vector on each Items() call, keeping only a borrowed
 * pointer, so the view must outlive this object.
 */
#pragma once
#include <vector>

#include "game/collections/ArgumentNullException.h"
#include "game/collections/SerializableDictionary.h"

namespace com::plumeo::zendriks {

// Shows a dictionary's value view as an array, for inspection in a debugger.
template <typename TKey, typename TValue>
class DictionaryValueCollectionDebugView {
public:
    using Collection = typename SerializableDictionary<TKey, TValue>::ValueCollection;

    explicit DictionaryValueCollectionDebugView(const Collection* collection)
        : _collection(collection ? collection : throw ArgumentNullException("collection")) {}

    std::vector<TValue> Items() const {
        // Sized before the copy because CopyTo assigns to existing elements and does not grow the
        // vector.
        std::vector<TValue> items(static_cast<size_t>(_collection->Count()));
        _collection->CopyTo(&items, 0);
        return items;
    }

private:
    const Collection* const _collection;
};

}  // namespace com::plumeo::zendriks
