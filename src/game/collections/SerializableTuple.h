#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/JsonUtility.h"
#include "game/collections/EqualityComparer.h"
#include "game/collections/StableHash.h"
#include "game/collections/StoredFields.h"
#include "game/collections/TextForm.h"

namespace com::plumeo::zendriks {

// Small value holders of two, three or four items that can be stored with a scene or an asset.
// Each is used through a named derived class with fixed item kinds; the constructors are open to
// derived classes only. Items are read-only once made; restoring a stored tuple sets them all.
//
// Equal when every item equals the other's by its kind's default equality, in item order. The
// hash combines the items' default hashes with c(a, b) = (a × 33) XOR b.
template <typename... T>
class SerializableTuple {
    static_assert(sizeof...(T) >= 2 && sizeof...(T) <= 4, "a tuple holds two, three or four items");

public:
    virtual ~SerializableTuple() = default;

    // Each item as its own kind.
    const auto& Item1() const { return std::get<0>(items); }
    const auto& Item2() const { return std::get<1>(items); }
    const auto& Item3() const requires(sizeof...(T) >= 3) { return std::get<2>(items); }
    const auto& Item4() const requires(sizeof...(T) >= 4) { return std::get<3>(items); }

    virtual bool Equals(const SerializableTuple& other) const {
        return [&]<size_t... I>(std::index_sequence<I...>) {
            return (ItemEquals<I>(other) && ...);
        }(Indexes());
    }

    // Two items: c(h1, h2); three: c(c(h1, h2), h3); four: c(c(h1, h2), c(h3, h4)).
    virtual int32_t GetHashCode() const {
        int32_t firstTwo = StableHash::Combine(ItemHash<0>(), ItemHash<1>());
        if constexpr (sizeof...(T) == 2) return firstTwo;
        else if constexpr (sizeof...(T) == 3) return StableHash::Combine(firstTwo, ItemHash<2>());
        else return StableHash::Combine(firstTwo, StableHash::Combine(ItemHash<2>(), ItemHash<3>()));
    }

    // The items' text forms, in parentheses and separated by ", ".
    virtual std::string ToString() const {
        std::string text = "(";
        ForEachItem(items, [&](size_t i, const auto& item) {
            if (i > 0) text += ", ";
            text += TextForm::Of(item);
        });
        return text + ")";
    }

    friend void to_json(engine::Json& json, const SerializableTuple& tuple) {
        json = engine::Json::object();
        ForEachItem(tuple.items, [&](size_t i, const auto& item) { json[itemNames[i]] = item; });
    }
    // Missing items keep their values; a malformed item leaves the tuple as it was.
    friend void from_json(const engine::Json& json, SerializableTuple& tuple) {
        StoredFields::RequireObject(json);
        // Read in item order, all before any is set.
        tuple.items = [&]<size_t... I>(std::index_sequence<I...>) {
            return Items{ReadItem(json, itemNames[I], std::get<I>(tuple.items))...};
        }(Indexes());
    }

protected:
    SerializableTuple() = default;
    SerializableTuple(T... values) : items(std::move(values)...) {}
    SerializableTuple(const SerializableTuple&) = default;
    SerializableTuple& operator=(const SerializableTuple&) = default;

private:
    using Items = std::tuple<T...>;
    using Indexes = std::index_sequence_for<T...>;
    static constexpr const char* itemNames[] = {"item1", "item2", "item3", "item4"};

    // Calls `visit(i, item)` for each item in item order, `i` counting from 0.
    template <typename Visit>
    static void ForEachItem(const Items& items, Visit&& visit) {
        std::apply([&](const auto&... item) {
            size_t i = 0;
            (visit(i++, item), ...);
        }, items);
    }

    template <size_t I>
    bool ItemEquals(const SerializableTuple& other) const {
        using Item = std::tuple_element_t<I, Items>;
        return EqualityComparer<Item>::Default().Equals(std::get<I>(items), std::get<I>(other.items));
    }

    template <size_t I>
    int32_t ItemHash() const {
        return StableHash::Of(std::get<I>(items));
    }

    template <typename Item>
    static Item ReadItem(const engine::Json& json, const char* name, const Item& fallback) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return fallback;
        return StoredFields::ReadValue<Item>(*it, name);
    }

    Items items{};
};

}  // namespace com::plumeo::zendriks
