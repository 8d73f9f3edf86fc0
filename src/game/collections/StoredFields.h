/*
 * Turns stored JSON into typed numbers and arrays, throwing at the first value that does not fit.
 * Callers need RequireObject first: looking up a name in JSON that is not an object finds nothing,
 * so every field would read as missing. ReadInt32 and ReadArray settle whether a field is present,
 * then pass its values to ReadValue, which checks them by kind.
 */
#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/collections/ArgumentException.h"
#include "game/collections/SR.h"

namespace com::plumeo::zendriks {

// Reads the stored fields of a collection from the engine's JSON. A missing or null field reads
// as its empty value; a field of the wrong shape, or a number that does not fit its kind, is
// refused with the argument error "Argument_InvalidStoredData" naming the field.
class StoredFields {
public:
    [[noreturn]] static void Refuse(const std::string& field) {
        throw ArgumentException(SR::Argument_InvalidStoredData, field);
    }

    static void RequireObject(const engine::Json& json) {
        if (!json.is_object()) Refuse("json");
    }

    static int32_t ReadInt32(const engine::Json& json, const char* name, int32_t fallback) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return fallback;
        return ReadValue<int32_t>(*it, name);
    }

    // Null may stand for the whole array but not for a whole-number element: in [1, null] the null
    // reaches ReadValue and is refused under the array's name.
    template <typename T>
    static std::vector<T> ReadArray(const engine::Json& json, const char* name) {
        std::vector<T> result;
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) return result;
        if (!it->is_array()) Refuse(name);
        result.reserve(it->size());
        for (const auto& element : *it) result.push_back(ReadValue<T>(element, name));
        return result;
    }

    template <typename T>
    static T ReadValue(const engine::Json& element, const std::string& field) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!element.is_boolean()) Refuse(field);
            return element.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            // Non-negative numbers parsed from text are held unsigned, and comparing as uint64_t
            // keeps 2^63 from turning negative. For int32_t, 2147483647 passes and 2147483648 is
            // refused.
            if (element.is_number_unsigned()) {
                auto value = element.get<uint64_t>();
                if (value > static_cast<uint64_t>(std::numeric_limits<T>::max())) Refuse(field);
                return static_cast<T>(value);
            }
            if (!element.is_number_integer()) Refuse(field);
            auto value = element.get<int64_t>();
            // A positive number set in code may be held signed, so both ends are tested. Without
            // value > 0, a negative one would become huge when cast to unsigned.
            if (value < static_cast<int64_t>(std::numeric_limits<T>::min()) ||
                (value > 0 && static_cast<uint64_t>(value) > static_cast<uint64_t>(std::numeric_limits<T>::max())))
                Refuse(field);
            return static_cast<T>(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!element.is_number()) Refuse(field);
            auto value = element.get<double>();
            // For float, 1e39 is refused here, because narrowing a double beyond the target's
            // range is undefined.
            if (value < -static_cast<double>(std::numeric_limits<T>::max()) ||
                value > static_cast<double>(std::numeric_limits<T>::max()))
                Refuse(field);
            return static_cast<T>(value);
        } else {
            try {
                return element.get<T>();
            } catch (const nlohmann::json::exception&) {
                Refuse(field);
            }
        }
    }
};

}  // namespace com::plumeo::zendriks
