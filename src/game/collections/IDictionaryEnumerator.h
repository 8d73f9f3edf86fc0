/*
 * Adds entry, key and value reads to untyped enumeration; SerializableDictionary's enumerator
 * throws from all three before the first MoveNext() and after the end.
 */
#pragma once
#include <any>

#include "game/collections/DictionaryEntry.h"
#include "game/collections/IEnumerator.h"

namespace com::plumeo::zendriks {

// Untyped enumeration of a dictionary's entries.
class IDictionaryEnumerator : public IEnumerator {
public:
    virtual DictionaryEntry Entry() const = 0;
    virtual std::any Key() const = 0;
    virtual std::any Value() const = 0;

protected:
    IDictionaryEnumerator() = default;
    // Protected, so copying is left to derived enumerators.
    IDictionaryEnumerator(const IDictionaryEnumerator&) = default;
    IDictionaryEnumerator& operator=(const IDictionaryEnumerator&) = default;
};

}  // namespace com::plumeo::zendriks
