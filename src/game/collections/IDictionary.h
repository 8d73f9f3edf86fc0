/*
 * Gives callers that do not know the key and value types one way to use a dictionary. The
 * operations that carry keys, values, views or enumerators are non-virtual and forward to
 * protected Untyped hooks, so a typed dictionary can reuse their names with other signatures while
 * overriding only the hooks.
 */
#pragma once
#include <any>
#include <memory>

#include "game/collections/ICollection.h"
#include "game/collections/IDictionaryEnumerator.h"

namespace com::plumeo::zendriks {

// Untyped dictionary surface: keys and values as dynamically typed values. A typed dictionary
// hides these names with its typed operations; reach them through a reference to IDictionary.
class IDictionary : public ICollection {
public:
    // In SerializableDictionary an absent key or one of another type yields an empty any, whereas
    // the typed Item throws for an absent key.
    std::any Item(const std::any& key) const { return UntypedItem(key); }
    void SetItem(const std::any& key, const std::any& value) { UntypedSetItem(key, value); }
    void Add(const std::any& key, const std::any& value) { UntypedAdd(key, value); }
    bool Contains(const std::any& key) const { return UntypedContains(key); }
    // SerializableDictionary ignores a key of another type here, but its UntypedSetItem and
    // UntypedAdd throw for one.
    void Remove(const std::any& key) { UntypedRemove(key); }
    virtual void Clear() = 0;
    ICollection& Keys() const { return UntypedKeys(); }
    ICollection& Values() const { return UntypedValues(); }
    std::unique_ptr<IDictionaryEnumerator> GetEnumerator() const { return UntypedGetEnumerator(); }
    virtual bool IsFixedSize() const = 0;
    virtual bool IsReadOnly() const = 0;

protected:
    IDictionary() = default;
    virtual std::any UntypedItem(const std::any& key) const = 0;
    virtual void UntypedSetItem(const std::any& key, const std::any& value) = 0;
    virtual void UntypedAdd(const std::any& key, const std::any& value) = 0;
    virtual bool UntypedContains(const std::any& key) const = 0;
    virtual void UntypedRemove(const std::any& key) = 0;
    virtual ICollection& UntypedKeys() const = 0;
    virtual ICollection& UntypedValues() const = 0;
    virtual std::unique_ptr<IDictionaryEnumerator> UntypedGetEnumerator() const = 0;
};

}  // namespace com::plumeo::zendriks
