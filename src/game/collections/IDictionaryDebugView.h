#pragma once
#include <vector>

#include "game/collections/ArgumentNullException.h"
#include "game/collections/SerializableDictionary.h"

namespace com::plumeo::zendriks {

// Shows a dictionary as an array of its pairs, for inspection in a debugger.
template <typename K, typename V>
class IDictionaryDebugView {
public:
    explicit IDictionaryDebugView(const SerializableDictionary<K, V>* dictionary)
        : _dict(dictionary ? dictionary : throw ArgumentNullException("dictionary")) {}

    std::vector<KeyValuePair<K, V>> Items() const {
        std::vector<KeyValuePair<K, V>> items(static_cast<size_t>(_dict->Count()));
        _dict->CopyTo(&items, 0);
        return items;
    }

private:
    const SerializableDictionary<K, V>* const _dict;
};

}  // namespace com::plumeo::zendriks
