#pragma once
// Included at the end of SerializableLookup.h; include that header instead.

#include <optional>

#include "game/collections/InvalidOperationException.h"
#include "game/collections/SR.h"

namespace com::plumeo::zendriks {

// Walks the slots of a lookup in order and yields a grouping for each key met for the first
// time. It makes no version check: it reads the lookup as it is at each advance.
template <typename TKey, typename TElement>
class SerializableLookup<TKey, TElement>::Enumerator {
public:
    explicit Enumerator(const SerializableLookup* lookup) : lookup(lookup) {}

    bool MoveNext() {
        while (index < lookup->count) {
            int32_t slot = index++;
            if (lookup->IsFirstOfKey(slot)) {
                current.emplace(lookup, lookup->entriesKey[static_cast<size_t>(slot)]);
                return true;
            }
        }
        current.reset();
        return false;
    }

    // The current grouping; there is none before the first advance and after the end.
    const Grouping& Current() const {
        if (!current) throw InvalidOperationException(SR::InvalidOperation_EnumOpCantHappen);
        return *current;
    }

private:
    const SerializableLookup* lookup;
    int32_t index = 0;
    std::optional<Grouping> current;
};

}  // namespace com::plumeo::zendriks
