#pragma once
// Included at the end of SerializableDictionary.h; include that header instead.

namespace com::plumeo::zendriks {

// Walks the live slots of a dictionary in increasing slot order, and stops with an error once the
// dictionary has changed under it. A small value: copies advance independently.
template <typename TKey, typename TValue>
class SerializableDictionary<TKey, TValue>::Enumerator : public IDictionaryEnumerator {
public:
    // What the untyped current value is: an untyped entry, or an untyped pair.
    static constexpr int32_t DictEntry = 1;
    static constexpr int32_t KeyValuePair = 2;

    Enumerator(const SerializableDictionary* dictionary, int32_t getEnumeratorRetType)
        : cursor(dictionary), getEnumeratorRetType(getEnumeratorRetType) {}

    bool MoveNext() override {
        int32_t at = cursor.Next();
        if (at < 0) {
            current = Pair();
            return false;
        }
        const SerializableDictionary& dictionary = cursor.Dictionary();
        current = Pair{dictionary.entriesKey[At(at)], dictionary.entriesValue[At(at)]};
        return true;
    }

    // Without checks: the empty pair before the first advance and after the end.
    const Pair& Current() const { return current; }

    void Reset() override {
        cursor.Restart();
        current = Pair();
    }

    DictionaryEntry Entry() const override {
        cursor.CheckOnEntry();
        return DictionaryEntry{current.key, current.value};
    }
    std::any Key() const override {
        cursor.CheckOnEntry();
        return current.key;
    }
    std::any Value() const override {
        cursor.CheckOnEntry();
        return current.value;
    }

    void Dispose() {}

protected:
    std::any UntypedCurrent() const override {
        cursor.CheckOnEntry();
        if (getEnumeratorRetType == DictEntry) return DictionaryEntry{current.key, current.value};
        return current;
    }

private:
    SlotCursor cursor;
    Pair current{};
    int32_t getEnumeratorRetType;
};

}  // namespace com::plumeo::zendriks
