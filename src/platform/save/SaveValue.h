#pragma once
#include <charconv>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/JsonUtility.h"

namespace platform {

using SaveDateTime = std::chrono::system_clock::time_point;

// How one value is written into the save file and read back. Each stored value carries the
// name of its type, so a value is only ever read back as the type it was written as, and a
// number that does not fit the type reads as unreadable instead of being cut.
// AppendText writes the value's JSON text straight to `out`, exactly as Encode(v).dump() would
// spell it, without building the JSON value first.
template <typename T, typename = void>
struct SaveValue;

namespace detail {
template <typename T>
void AppendInteger(std::string& out, T v) {
    char digits[24];
    auto end = std::is_signed_v<T> ? std::to_chars(digits, digits + sizeof digits, static_cast<int64_t>(v)).ptr
                                   : std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(v)).ptr;
    out.append(digits, end);
}
}  // namespace detail

template <typename T>
struct SaveValue<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, uint8_t>) return "byte";
        else if constexpr (std::is_same_v<T, int8_t>) return "sbyte";
        else if constexpr (std::is_same_v<T, int16_t>) return "short";
        else if constexpr (std::is_same_v<T, uint16_t>) return "ushort";
        else if constexpr (std::is_same_v<T, int32_t>) return "int";
        else if constexpr (std::is_same_v<T, uint32_t>) return "uint";
        else if constexpr (std::is_same_v<T, int64_t>) return "long";
        else return "ulong";
    }
    static engine::Json Encode(T v) { return engine::Json(v); }
    static void AppendText(std::string& out, T v) { detail::AppendInteger(out, v); }
    static bool Decode(const engine::Json& j, T& out) {
        if (j.is_number_unsigned()) {
            auto v = j.get<uint64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (j.is_number_integer()) {
            auto v = j.get<int64_t>();
            if (!std::in_range<T>(v)) return false;
            out = static_cast<T>(v);
            return true;
        }
        return false;
    }
};

template <>
struct SaveValue<bool> {
    static std::string TypeName() { return "bool"; }
    static engine::Json Encode(bool v) { return engine::Json(v); }
    static void AppendText(std::string& out, bool v) { out += v ? "true" : "false"; }
    static bool Decode(const engine::Json& j, bool& out) {
        if (!j.is_boolean()) return false;
        out = j.get<bool>();
        return true;
    }
};

template <>
struct SaveValue<float> {
    static std::string TypeName() { return "float"; }
    static engine::Json Encode(float v) { return engine::Json(v); }
    static void AppendText(std::string& out, float v) { out += Encode(v).dump(); }
    static bool Decode(const engine::Json& j, float& out) {
        if (!j.is_number()) return false;
        double v = j.get<double>();
        if (!(v >= -std::numeric_limits<float>::max() && v <= std::numeric_limits<float>::max())) return false;
        out = static_cast<float>(v);
        return true;
    }
};

template <>
struct SaveValue<std::string> {
    static std::string TypeName() { return "string"; }
    static engine::Json Encode(const std::string& v) { return engine::Json(v); }
    static void AppendText(std::string& out, const std::string& v) { out += Encode(v).dump(); }
    static bool Decode(const engine::Json& j, std::string& out) {
        if (!j.is_string()) return false;
        out = j.get<std::string>();
        return true;
    }
};

// A date and time, kept as milliseconds since the Unix epoch. A stored date the clock cannot
// hold is unreadable: converting it would overflow and wrap around to some other date.
template <>
struct SaveValue<SaveDateTime> {
    static std::string TypeName() { return "DateTime"; }
    static engine::Json Encode(SaveDateTime v) {
        return engine::Json(std::chrono::duration_cast<std::chrono::milliseconds>(v.time_since_epoch()).count());
    }
    static void AppendText(std::string& out, SaveDateTime v) {
        detail::AppendInteger(out, int64_t{std::chrono::duration_cast<std::chrono::milliseconds>(v.time_since_epoch()).count()});
    }
    static bool Decode(const engine::Json& j, SaveDateTime& out) {
        using std::chrono::milliseconds;
        int64_t ms = 0;
        if (!SaveValue<int64_t>::Decode(j, ms)) return false;
        constexpr int64_t first = std::chrono::duration_cast<milliseconds>(SaveDateTime::duration::min()).count();
        constexpr int64_t last = std::chrono::duration_cast<milliseconds>(SaveDateTime::duration::max()).count();
        if (ms < first || ms > last) return false;
        out = SaveDateTime(std::chrono::duration_cast<SaveDateTime::duration>(milliseconds(ms)));
        return true;
    }
};

template <typename T>
struct SaveValue<std::vector<T>> {
    static std::string TypeName() { return "List<" + SaveValue<T>::TypeName() + ">"; }
    static engine::Json Encode(const std::vector<T>& v) {
        engine::Json j = engine::Json::array();
        for (const auto& e : v) j.push_back(SaveValue<T>::Encode(e));
        return j;
    }
    static void AppendText(std::string& out, const std::vector<T>& v) {
        if constexpr (std::is_same_v<T, bool> || (std::is_integral_v<T> && sizeof(T) <= 8)) {
            // Lists of numbers and flags (the counts and checks saved on every summon) are spelt
            // into a buffer on the stack, handed over whenever the widest entry might not fit.
            constexpr size_t kWidest = 21;  // "-9223372036854775808," or "false,"
            char buffer[2048];
            char* const end = buffer + sizeof buffer;
            char* p = buffer;
            *p++ = '[';
            for (size_t i = 0; i < v.size(); ++i) {
                if (end - p <= static_cast<std::ptrdiff_t>(kWidest)) {
                    out.append(buffer, static_cast<size_t>(p - buffer));
                    p = buffer;
                }
                if (i) *p++ = ',';
                if constexpr (std::is_same_v<T, bool>) {
                    const bool b = v[i];
                    const char* word = b ? "true" : "false";
                    const size_t n = b ? 4 : 5;
                    for (size_t k = 0; k < n; ++k) *p++ = word[k];
                } else if constexpr (std::is_signed_v<T>) {
                    p = std::to_chars(p, end, static_cast<int64_t>(v[i])).ptr;
                } else {
                    p = std::to_chars(p, end, static_cast<uint64_t>(v[i])).ptr;
                }
            }
            *p++ = ']';  // an entry leaves at least one place free
            out.append(buffer, static_cast<size_t>(p - buffer));
            return;
        }
        out += '[';
        bool first = true;
        for (const auto& e : v) {
            if (!first) out += ',';
            first = false;
            SaveValue<T>::AppendText(out, e);
        }
        out += ']';
    }
    static bool Decode(const engine::Json& j, std::vector<T>& out) {
        if (!j.is_array()) return false;
        std::vector<T> values;
        values.reserve(j.size());
        for (const auto& e : j) {
            T v{};
            if (!SaveValue<T>::Decode(e, v)) return false;
            values.push_back(std::move(v));
        }
        out = std::move(values);
        return true;
    }
    // Reads the list entry by entry: an entry that cannot be read (at any depth of a list of
    // lists) takes the entry of `defaults` at its place, or T's zero beyond it, and is counted
    // in `replaced`. False only when `j` is not a list at all.
    static bool DecodeEach(const engine::Json& j, std::vector<T>& out, const std::vector<T>& defaults, size_t& replaced) {
        if (!j.is_array()) return false;
        std::vector<T> values;
        values.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            T fallback = i < defaults.size() ? T(defaults[i]) : T{};
            T v{};
            bool read = false;
            if constexpr (IsList<T>::value) read = SaveValue<T>::DecodeEach(j[i], v, fallback, replaced);
            else read = SaveValue<T>::Decode(j[i], v);
            if (!read) {
                v = std::move(fallback);
                ++replaced;
            }
            values.push_back(std::move(v));
        }
        out = std::move(values);
        return true;
    }

private:
    template <typename U>
    struct IsList : std::false_type {};
    template <typename U>
    struct IsList<std::vector<U>> : std::true_type {};
};

}  // namespace platform
