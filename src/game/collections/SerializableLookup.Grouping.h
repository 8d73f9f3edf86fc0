#pragma once
// Included at the end of SerializableLookup.h; include that header instead.

namespace com::plumeo::zendriks {

// One distinct key of a lookup; enumerating it enumerates a view of the key's values made at
// that moment.
template <typename TKey, typename TElement>
class SerializableLookup<TKey, TElement>::Grouping {
public:
    Grouping(const SerializableLookup* lookup, TKey key) : lookup(lookup), key(std::move(key)) {}

    const TKey& Key() const { return key; }

    typename LookupCollection::Enumerator GetEnumerator() const { return lookup->Item(key).GetEnumerator(); }
    EnumeratorIterator<typename LookupCollection::Enumerator> begin() const {
        return EnumeratorIterator<typename LookupCollection::Enumerator>(GetEnumerator());
    }
    EnumeratorEnd end() const { return {}; }

private:
    const SerializableLookup* lookup;
    TKey key;
};

}  // namespace com::plumeo::zendriks
