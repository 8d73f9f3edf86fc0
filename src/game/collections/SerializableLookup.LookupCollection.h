#pragma once
// Included at the end of SerializableLookup.h; include that header instead.

#include <memory>

#include "game/collections/CopyTargetCheck.h"
#include "game/collections/InvalidOperationException.h"
#include "game/collections/NotSupportedException.h"
#include "game/collections/SR.h"

namespace com::plumeo::zendriks {

// A read-only snapshot of one key's values, oldest first: the slot numbers of its pairs when the
// view was made. Once the lookup changes, reading values through it fails.
template <typename TKey, typename TElement>
class SerializableLookup<TKey, TElement>::LookupCollection {
public:
    // Walks the view's values; fails once the lookup has changed, unless already at the end.
    class Enumerator {
    public:
        bool MoveNext() {
            if (position >= indexes->size()) return false;
            if (lookup->version != version) throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
            current = lookup->entriesValue[static_cast<size_t>((*indexes)[position])];
            ++position;
            return true;
        }

        const TElement& Current() const { return current; }

    private:
        friend class LookupCollection;
        Enumerator(const SerializableLookup* lookup, int32_t version, std::shared_ptr<const std::vector<int32_t>> indexes)
            : lookup(lookup), version(version), indexes(std::move(indexes)) {}

        const SerializableLookup* lookup;
        int32_t version;
        std::shared_ptr<const std::vector<int32_t>> indexes;
        size_t position = 0;
        TElement current{};
    };

    int32_t Count() const { return static_cast<int32_t>(indexes->size()); }
    bool IsReadOnly() const { return true; }
    void Add(const TElement&) { throw NotSupportedException(); }
    void Clear() { throw NotSupportedException(); }
    bool Remove(const TElement&) { throw NotSupportedException(); }

    bool Contains(const TElement& value) const {
        const auto& equality = EqualityComparer<TElement>::Default();
        for (Enumerator values = GetEnumerator(); values.MoveNext();)
            if (equality.Equals(values.Current(), value)) return true;
        return false;
    }

    // The view's values, oldest first, into `array` from `arrayIndex` on.
    void CopyTo(std::vector<TElement>* array, int32_t arrayIndex) const {
        if (lookup->version != version) throw InvalidOperationException(SR::InvalidOperation_EnumFailedVersion);
        CopyTargetCheck::Typed(array, arrayIndex, Count(), "arrayIndex");
        for (int32_t slot : *indexes) (*array)[static_cast<size_t>(arrayIndex++)] = lookup->entriesValue[static_cast<size_t>(slot)];
    }

    Enumerator GetEnumerator() const { return Enumerator(lookup, version, indexes); }
    EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorEnd end() const { return {}; }

private:
    friend class SerializableLookup;

    // Finds the key's pairs at once, so a view asked for with no key fails here.
    LookupCollection(const SerializableLookup* lookup, const TKey& key)
        : lookup(lookup), version(lookup->version), indexes(OldestFirst(lookup->FindEntries(key))) {}

    static std::shared_ptr<const std::vector<int32_t>> OldestFirst(std::vector<int32_t> slots) {
        std::reverse(slots.begin(), slots.end());
        return std::make_shared<const std::vector<int32_t>>(std::move(slots));
    }

    const SerializableLookup* const lookup;
    const int32_t version;
    const std::shared_ptr<const std::vector<int32_t>> indexes;
};

}  // namespace com::plumeo::zendriks
