/*
 * Shared tools for the collection tests: concrete table types, a comparer that ignores case, and
 * helpers that turn errors and contents into values that can be compared. RaisedBy runs an action
 * and describes its error as a Raised, which tests match against the expected ones built by the
 * small functions below it. Stored, Pairs and Values copy a collection's state into plain
 * containers, so a check does not depend on the collection afterwards.
 */
#pragma once
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/collections/ArgumentNullException.h"
#include "game/collections/ArgumentOutOfRangeException.h"
#include "game/collections/InvalidOperationException.h"
#include "game/collections/KeyNotFoundException.h"
#include "game/collections/NotSupportedException.h"
#include "game/collections/SerializableDictionary.h"
#include "game/collections/SerializableLookup.h"

// Optional values in stored test tables: none is JSON null.
namespace nlohmann {
// The library finds conversions through this template, so the specialization has to stand in its
// own namespace. It lets tables with optional keys or values be stored like the others.
template <typename T>
struct adl_serializer<std::optional<T>> {
    template <typename BasicJson>
    static void to_json(BasicJson& json, const std::optional<T>& value) {
        // A present value goes through the conversion of T itself, so this works for whatever T
        // the library can already store.
        if (value) json = *value;
        else json = nullptr;
    }
    template <typename BasicJson>
    static void from_json(const BasicJson& json, std::optional<T>& value) {
        // The target may still hold an earlier value, so null has to clear it.
        if (json.is_null()) value.reset();
        else value = json.template get<T>();
    }
};
}  // namespace nlohmann

namespace collections_test {

using namespace com::plumeo::zendriks;

// What an operation raised: the error's kind, parameter name and message text.
struct Raised {
    // A short name chosen by RaisedBy, not the C++ type name. Kinds without a parameter leave
    // param empty.
    std::string kind;
    std::string param;
    std::string message;
    // Compares all three parts, so an error of the right kind with another message or parameter
    // does not match.
    bool operator==(const Raised&) const = default;
};

// Lets a failed comparison print both errors readably in place of raw bytes.
inline std::ostream& operator<<(std::ostream& out, const Raised& raised) {
    return out << raised.kind << "('" << raised.param << "', '" << raised.message << "')";
}

inline const Raised nothing{"nothing", "", ""};

// Runs the action once and returns nothing when it finishes without an error. An exception of a
// kind not listed here passes through to the test.
template <typename F>
Raised RaisedBy(F&& action) {
    // Handlers are tried from top to bottom and the first that fits wins. The null and range
    // errors therefore stand before the general ArgumentException, which would otherwise report
    // them as plain Argument if they derive from it.
    try {
        action();
    } catch (const ArgumentNullException& e) {
        return {"ArgumentNull", e.ParamName(), e.Message()};
    } catch (const ArgumentOutOfRangeException& e) {
        return {"ArgumentOutOfRange", e.ParamName(), e.Message()};
    } catch (const ArgumentException& e) {
        return {"Argument", e.ParamName(), e.Message()};
    } catch (const KeyNotFoundException& e) {
        return {"KeyNotFound", "", e.Message()};
    } catch (const InvalidOperationException& e) {
        return {"InvalidOperation", "", e.Message()};
    } catch (const NotSupportedException& e) {
        return {"NotSupported", "", e.Message()};
    }
    return nothing;
}

// The message is expected to be empty, so only the parameter name tells two such errors apart.
inline Raised NullArgument(std::string param) { return {"ArgumentNull", std::move(param), ""}; }
// The message comes first here because the parameter is often left out; in Raised the order is the
// other way round.
inline Raised BadArgument(std::string message, std::string param = {}) {
    return {"Argument", std::move(param), std::move(message)};
}
inline Raised OutOfRange(std::string param) { return {"ArgumentOutOfRange", std::move(param), "ArgumentOutOfRange_Index"}; }
inline Raised InvalidOperation(std::string message) { return {"InvalidOperation", "", std::move(message)}; }
inline Raised NotSupported(std::string message = {}) { return {"NotSupported", "", std::move(message)}; }
// Expected when an enumerator is used after its collection was modified.
inline const Raised changed = InvalidOperation("InvalidOperation_EnumFailedVersion");
inline const Raised notOnEntry = InvalidOperation("InvalidOperation_EnumOpCantHappen");

// Tables the tests may make with any capacity.
class Dictionary : public SerializableDictionary<std::string, int32_t> {
public:
    Dictionary() = default;
    explicit Dictionary(int32_t initialCapacity) : SerializableDictionary(initialCapacity) {}
};

class OptionalDictionary : public SerializableDictionary<std::optional<std::string>, std::optional<int32_t>> {
public:
    OptionalDictionary() = default;
};

class Lookup : public SerializableLookup<std::string, int32_t> {
public:
    Lookup() = default;
    explicit Lookup(int32_t initialCapacity) : SerializableLookup(initialCapacity) {}
    using SerializableLookup::Insert;
};

class OptionalKeyLookup : public SerializableLookup<std::optional<std::string>, int32_t> {
public:
    OptionalKeyLookup() = default;
};

// Letters compare and hash without regard to case.
class CaseInsensitive : public IEqualityComparer<std::string> {
public:
    // Works on a copy, so the caller's text is unchanged. The cast to unsigned char is needed
    // because tolower is undefined for negative values, which a plain char can hold for bytes
    // above 127.
    static std::string Lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    bool Equals(const std::string& x, const std::string& y) const override { return Lower(x) == Lower(y); }
    // Hashes the same lowered text that Equals compares. "Key" and "KEY" are equal and so must
    // share a hash; hashing the raw text could send them to different buckets and make a lookup
    // miss.
    int32_t GetHashCode(const std::string& value) const override { return StableHash::Of(Lower(value)); }
};

class CaseInsensitiveDictionary : public SerializableDictionary<std::string, int32_t> {
public:
    // Returns a reference to a member, so it is valid as long as the dictionary. The member is
    // built after the base class, whose constructor therefore can't use it.
    const IEqualityComparer<std::string>& Comparer() const override { return comparer; }

private:
    CaseInsensitive comparer;
};

class CaseInsensitiveLookup : public SerializableLookup<std::string, int32_t> {
public:
    const IEqualityComparer<std::string>& Comparer() const override { return comparer; }

private:
    CaseInsensitive comparer;
};

template <typename Collection>
engine::Json Stored(const Collection& collection) {
    engine::Json json;
    collection.Store(json);
    return json;
}

// Reads the capacity from the stored form, as the number of buckets written, so it counts room and
// not entries.
template <typename Collection>
size_t Capacity(const Collection& collection) {
    return Stored(collection)["buckets"].size();
}

// The pairs, in enumeration order.
inline std::vector<std::pair<std::string, int32_t>> Pairs(const SerializableDictionary<std::string, int32_t>& d) {
    std::vector<std::pair<std::string, int32_t>> pairs;
    for (const auto& pair : d) pairs.emplace_back(pair.key, pair.value);
    return pairs;
}

// Takes anything that can be looped over with elements that convert to int32_t, and keeps their
// order and duplicates.
template <typename Range>
std::vector<int32_t> Values(const Range& range) {
    std::vector<int32_t> values;
    for (int32_t value : range) values.push_back(value);
    return values;
}

}  // namespace collections_test
