#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

#include "game/collections/NotSupportedException.h"

namespace com::plumeo::zendriks {

// A read-only view of one of a dictionary's slot arrays, in slot order: the key view and the
// value view. `Slots` says which array it reads (Slots::Of), what its Contains asks of the
// dictionary (Slots::Contains) and the message its refused changes raise (Slots::readOnly).
template <typename TKey, typename TValue>
template <typename Slots>
class SerializableDictionary<TKey, TValue>::SlotCollection : public ICollection {
public:
    using Element = typename Slots::Element;

    // Walks the items of the live slots; fails once the dictionary has changed.
    class Enumerator : public IEnumerator {
    public:
        explicit Enumerator(const SerializableDictionary* dictionary) : cursor(dictionary) {}

        bool MoveNext() override {
            int32_t at = cursor.Next();
            if (at < 0) {
                current = Element();
                return false;
            }
            current = Slots::Of(cursor.Dictionary())[At(at)];
            return true;
        }

        const Element& Current() const { return current; }

        void Reset() override {
            cursor.Restart();
            current = Element();
        }

        void Dispose() {}

    protected:
        std::any UntypedCurrent() const override {
            cursor.CheckOnEntry();
            return current;
        }

    private:
        SlotCursor cursor;
        Element current{};
    };

    explicit SlotCollection(const SerializableDictionary* dictionary)
        : dictionary(dictionary ? dictionary : throw ArgumentNullException("dictionary")) {}

    int32_t Count() const override { return dictionary->Count(); }
    Enumerator GetEnumerator() const { return Enumerator(dictionary); }
    EnumeratorIterator<Enumerator> begin() const { return EnumeratorIterator<Enumerator>(GetEnumerator()); }
    EnumeratorEnd end() const { return {}; }

    void CopyTo(std::vector<Element>* array, int32_t index) const {
        CopyTargetCheck::Typed(array, index, Count());
        const std::vector<Element>& items = Slots::Of(*dictionary);
        for (int32_t i = 0; i < dictionary->count; ++i)
            if (dictionary->entriesHashCode[At(i)] >= 0) (*array)[At(index++)] = items[At(i)];
    }

    bool Contains(const Element& item) const { return Slots::Contains(*dictionary, item); }
    bool IsReadOnly() const { return true; }
    void Add(const Element&) { throw NotSupportedException(Slots::readOnly); }
    void Clear() { throw NotSupportedException(Slots::readOnly); }
    bool Remove(const Element&) { throw NotSupportedException(Slots::readOnly); }

    // Into a target of the view's items, or of untyped values; any other target is refused.
    void CopyTo(Array* array, int32_t index) const override {
        CopyTargetCheck::Untyped(array, index, Count());
        if (auto* typed = array->As<Element>()) {
            CopyTo(typed, index);
            return;
        }
        if (array->ElementType() == typeid(std::any)) {
            const std::vector<Element>& items = Slots::Of(*dictionary);
            for (int32_t i = 0; i < dictionary->count; ++i) {
                if (dictionary->entriesHashCode[At(i)] < 0) continue;
                if (!array->SetValue(std::any(items[At(i)]), index++))
                    throw ArgumentException(SR::Argument_InvalidArrayType, "array");
            }
            return;
        }
        throw ArgumentException(SR::Argument_InvalidArrayType, "array");
    }

    bool IsSynchronized() const override { return false; }
    std::mutex& SyncRoot() const override { return dictionary->SyncRoot(); }

private:
    const SerializableDictionary* dictionary;
};

}  // namespace com::plumeo::zendriks
