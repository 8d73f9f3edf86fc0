#pragma once
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

// The engine's JSON utility for plain records. A record opts in with JSON_RECORD(Type, field...):
// fields are written in the order given; reading ignores unknown keys and keeps the default
// of every missing field.
#define QP_JSON_TO_FIELD(field) j[#field] = t.field;
#define QP_JSON_FROM_FIELD(field) \
    if (auto it = j.find(std::string_view(#field)); it != j.end() && !it->is_null()) it->get_to(t.field);
#define JSON_RECORD(Type, ...)                                                                     \
    template <typename BasicJson>                                                                  \
    inline void to_json(BasicJson& j, const Type& t) {                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QP_JSON_TO_FIELD, __VA_ARGS__))                   \
    }                                                                                              \
    template <typename BasicJson>                                                                  \
    inline void from_json(const BasicJson& j, Type& t) {                                           \
        if (!j.is_object()) throw nlohmann::detail::type_error::create(302, "record is not an object", &j); \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QP_JSON_FROM_FIELD, __VA_ARGS__))                 \
    }

// Whole numbers narrower than 64 bits are read with a range check: a value that does not fit
// (300 into a byte, -1 into an unsigned field) is an error, never a silent wrap.
namespace engine::detail {
template <typename T>
struct CheckedIntegerSerializer {
    template <typename BasicJson>
    static void from_json(const BasicJson& j, T& out) {
        if (j.is_number_integer() || j.is_number_unsigned()) {
            bool fits = j.is_number_unsigned() ? j.template get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<T>::max())
                                               : (j.template get<int64_t>() >= static_cast<int64_t>(std::numeric_limits<T>::min()) &&
                                                  j.template get<int64_t>() <= static_cast<int64_t>(std::numeric_limits<T>::max()));
            if (!fits) throw nlohmann::detail::out_of_range::create(406, "number " + j.dump() + " does not fit its field", &j);
            out = j.is_number_unsigned() ? static_cast<T>(j.template get<uint64_t>()) : static_cast<T>(j.template get<int64_t>());
            return;
        }
        if (j.is_number_float()) {
            double v = j.template get<double>();
            // The last test keeps 2^63 and 2^64, which 64-bit limits round to, out of reach.
            if (!(v >= static_cast<double>(std::numeric_limits<T>::min()) && v <= static_cast<double>(std::numeric_limits<T>::max()) &&
                  v < static_cast<double>(std::numeric_limits<T>::max()) + 1.0))
                throw nlohmann::detail::out_of_range::create(406, "number " + j.dump() + " does not fit its field", &j);
            out = static_cast<T>(v);
            return;
        }
        if (j.is_boolean()) {  // as the library reads booleans into numbers
            out = static_cast<T>(j.template get<bool>());
            return;
        }
        throw nlohmann::detail::type_error::create(302, std::string("type must be number, but is ") + j.type_name(), &j);
    }
    template <typename BasicJson>
    static void to_json(BasicJson& j, T value) {
        if constexpr (std::is_signed_v<T>) j = static_cast<int64_t>(value);
        else j = static_cast<uint64_t>(value);
    }
};
}  // namespace engine::detail

namespace nlohmann {
template <> struct adl_serializer<int8_t> : engine::detail::CheckedIntegerSerializer<int8_t> {};
template <> struct adl_serializer<uint8_t> : engine::detail::CheckedIntegerSerializer<uint8_t> {};
template <> struct adl_serializer<int16_t> : engine::detail::CheckedIntegerSerializer<int16_t> {};
template <> struct adl_serializer<uint16_t> : engine::detail::CheckedIntegerSerializer<uint16_t> {};
template <> struct adl_serializer<int32_t> : engine::detail::CheckedIntegerSerializer<int32_t> {};
template <> struct adl_serializer<uint32_t> : engine::detail::CheckedIntegerSerializer<uint32_t> {};
// Enumerations are read as their underlying whole number, with the same check: a number beyond
// that type (5e21 into an int) is an error instead of an undefined conversion.
template <typename E>
struct adl_serializer<E, std::enable_if_t<std::is_enum_v<E>>> {
    using Underlying = std::underlying_type_t<E>;
    template <typename BasicJson>
    static void from_json(const BasicJson& j, E& out) {
        Underlying v{};
        engine::detail::CheckedIntegerSerializer<Underlying>::from_json(j, v);
        out = static_cast<E>(v);
    }
    template <typename BasicJson>
    static void to_json(BasicJson& j, E value) {
        engine::detail::CheckedIntegerSerializer<Underlying>::to_json(j, static_cast<Underlying>(value));
    }
};
}  // namespace nlohmann

namespace engine {

using Json = nlohmann::ordered_json;

class JsonUtility {
public:
    // Drops a leading U+FEFF, as text assets saved by some editors carry one.
    static std::string_view StripBom(std::string_view text) {
        if (text.size() >= 3 && static_cast<unsigned char>(text[0]) == 0xEF &&
            static_cast<unsigned char>(text[1]) == 0xBB && static_cast<unsigned char>(text[2]) == 0xBF)
            text.remove_prefix(3);
        return text;
    }

    // Plain text is read by the quick reader; anything it declines goes to the library's parser,
    // which reads it or names the fault. `out` is left as it was on failure.
    [[nodiscard]] static bool Parse(std::string_view text, Json& out, std::string* error = nullptr) {
        try {
            Json parsed;
            if (!JsonReader::TryParse(StripBom(text), parsed)) parsed = Json::parse(StripBom(text));
            out = std::move(parsed);
            return true;
        } catch (const std::exception& e) {
            if (error) *error = e.what();
            return false;
        }
    }

    template <typename T>
    static std::string ToJson(const T& value, bool prettyPrint = false) {
        Json j = value;
        return prettyPrint ? j.dump(4) : j.dump();
    }

    // Reads `text` into `out`; on any failure logs the reason (naming `what`) and answers
    // false. `out` may then hold the fields read before the failure.
    template <typename T>
    [[nodiscard]] static bool FromJson(std::string_view text, T& out, std::string_view what = "JSON") {
        try {
            Json j;
            if (!JsonReader::TryParse(StripBom(text), j)) j = Json::parse(StripBom(text));
            j.get_to(out);
            return true;
        } catch (const std::exception& e) {
            Log::Error(std::string("JsonUtility: cannot read ") + std::string(what) + ": " + e.what());
            return false;
        }
    }
};

}  // namespace engine
