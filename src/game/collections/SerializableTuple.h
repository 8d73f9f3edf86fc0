#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/collections/EqualityComparer.h"
#include "game/collections/SR.h"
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
class SerializableTuple;

template <typename T1, typename T2>
class SerializableTuple<T1, T2> {
public:
    virtual ~SerializableTuple() = default;

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }

    virtual bool Equals(const SerializableTuple& other) const {
        return EqualityComparer<T1>::Default().Equals(item1, other.item1) &&
               EqualityComparer<T2>::Default().Equals(item2, other.item2);
    }
    virtual int32_t GetHashCode() const { return StableHash::Combine(StableHash::Of(item1), StableHash::Of(item2)); }
    virtual std::string ToString() const {
        return SR::Format("({0}, {1})", {TextForm::Of(item1), TextForm::Of(item2)});
    }

    friend void to_json(engine::Json& json, const SerializableTuple& tuple) {
        json = engine::Json::object();
        json["item1"] = tuple.item1;
        json["item2"] = tuple.item2;
    }
    // Missing items keep their values; a malformed item leaves the tuple as it was.
    friend void from_json(const engine::Json& json, SerializableTuple& tuple) {
        StoredFields::RequireObject(json);
        T1 read1 = ReadItem(json, "item1", tuple.item1);
        T2 read2 = ReadItem(json, "item2", tuple.item2);
        tuple.item1 = std::move(read1);
        tuple.item2 = std::move(read2);
    }

protected:
    SerializableTuple() = default;
    SerializableTuple(T1 item1, T2 item2) : item1(std::move(item1)), item2(std::move(item2)) {}
    SerializableTuple(const SerializableTuple&) = default;
    SerializableTuple& operator=(const SerializableTuple&) = default;

private:
    template <typename T>
    static T ReadItem(const engine::Json& json, const char* name, const T& fallback) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return fallback;
        return StoredFields::ReadValue<T>(*it, name);
    }

    T1 item1{};
    T2 item2{};
};

template <typename T1, typename T2, typename T3>
class SerializableTuple<T1, T2, T3> {
public:
    virtual ~SerializableTuple() = default;

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }

    virtual bool Equals(const SerializableTuple& other) const {
        return EqualityComparer<T1>::Default().Equals(item1, other.item1) &&
               EqualityComparer<T2>::Default().Equals(item2, other.item2) &&
               EqualityComparer<T3>::Default().Equals(item3, other.item3);
    }
    virtual int32_t GetHashCode() const {
        return StableHash::Combine(StableHash::Combine(StableHash::Of(item1), StableHash::Of(item2)), StableHash::Of(item3));
    }
    virtual std::string ToString() const {
        return SR::Format("({0}, {1}, {2})", {TextForm::Of(item1), TextForm::Of(item2), TextForm::Of(item3)});
    }

    friend void to_json(engine::Json& json, const SerializableTuple& tuple) {
        json = engine::Json::object();
        json["item1"] = tuple.item1;
        json["item2"] = tuple.item2;
        json["item3"] = tuple.item3;
    }
    // Missing items keep their values; a malformed item leaves the tuple as it was.
    friend void from_json(const engine::Json& json, SerializableTuple& tuple) {
        StoredFields::RequireObject(json);
        T1 read1 = ReadItem(json, "item1", tuple.item1);
        T2 read2 = ReadItem(json, "item2", tuple.item2);
        T3 read3 = ReadItem(json, "item3", tuple.item3);
        tuple.item1 = std::move(read1);
        tuple.item2 = std::move(read2);
        tuple.item3 = std::move(read3);
    }

protected:
    SerializableTuple() = default;
    SerializableTuple(T1 item1, T2 item2, T3 item3)
        : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)) {}
    SerializableTuple(const SerializableTuple&) = default;
    SerializableTuple& operator=(const SerializableTuple&) = default;

private:
    template <typename T>
    static T ReadItem(const engine::Json& json, const char* name, const T& fallback) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return fallback;
        return StoredFields::ReadValue<T>(*it, name);
    }

    T1 item1{};
    T2 item2{};
    T3 item3{};
};

template <typename T1, typename T2, typename T3, typename T4>
class SerializableTuple<T1, T2, T3, T4> {
public:
    virtual ~SerializableTuple() = default;

    const T1& Item1() const { return item1; }
    const T2& Item2() const { return item2; }
    const T3& Item3() const { return item3; }
    const T4& Item4() const { return item4; }

    virtual bool Equals(const SerializableTuple& other) const {
        return EqualityComparer<T1>::Default().Equals(item1, other.item1) &&
               EqualityComparer<T2>::Default().Equals(item2, other.item2) &&
               EqualityComparer<T3>::Default().Equals(item3, other.item3) &&
               EqualityComparer<T4>::Default().Equals(item4, other.item4);
    }
    virtual int32_t GetHashCode() const {
        return StableHash::Combine(StableHash::Combine(StableHash::Of(item1), StableHash::Of(item2)),
                                   StableHash::Combine(StableHash::Of(item3), StableHash::Of(item4)));
    }
    virtual std::string ToString() const {
        return SR::Format("({0}, {1}, {2}, {3})",
                          {TextForm::Of(item1), TextForm::Of(item2), TextForm::Of(item3), TextForm::Of(item4)});
    }

    friend void to_json(engine::Json& json, const SerializableTuple& tuple) {
        json = engine::Json::object();
        json["item1"] = tuple.item1;
        json["item2"] = tuple.item2;
        json["item3"] = tuple.item3;
        json["item4"] = tuple.item4;
    }
    // Missing items keep their values; a malformed item leaves the tuple as it was.
    friend void from_json(const engine::Json& json, SerializableTuple& tuple) {
        StoredFields::RequireObject(json);
        T1 read1 = ReadItem(json, "item1", tuple.item1);
        T2 read2 = ReadItem(json, "item2", tuple.item2);
        T3 read3 = ReadItem(json, "item3", tuple.item3);
        T4 read4 = ReadItem(json, "item4", tuple.item4);
        tuple.item1 = std::move(read1);
        tuple.item2 = std::move(read2);
        tuple.item3 = std::move(read3);
        tuple.item4 = std::move(read4);
    }

protected:
    SerializableTuple() = default;
    SerializableTuple(T1 item1, T2 item2, T3 item3, T4 item4)
        : item1(std::move(item1)), item2(std::move(item2)), item3(std::move(item3)), item4(std::move(item4)) {}
    SerializableTuple(const SerializableTuple&) = default;
    SerializableTuple& operator=(const SerializableTuple&) = default;

private:
    template <typename T>
    static T ReadItem(const engine::Json& json, const char* name, const T& fallback) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return fallback;
        return StoredFields::ReadValue<T>(*it, name);
    }

    T1 item1{};
    T2 item2{};
    T3 item3{};
    T4 item4{};
};

}  // namespace com::plumeo::zendriks
