#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

namespace com::plumeo::zendriks {

// A read-only view of a dictionary's keys, in slot order.
template <typename TKey, typename TValue>
class SerializableDictionary<TKey, TValue>::KeyCollection : public SlotCollection<KeySlots> {
public:
    using SlotCollection<KeySlots>::SlotCollection;
};

}  // namespace com::plumeo::zendriks
