#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

namespace com::plumeo::zendriks {

// A read-only view of a dictionary's values, in slot order.
template <typename TKey, typename TValue>
class SerializableDictionary<TKey, TValue>::ValueCollection : public SlotCollection<ValueSlots> {
public:
    using SlotCollection<ValueSlots>::SlotCollection;
};

}  // namespace com::plumeo::zendriks
