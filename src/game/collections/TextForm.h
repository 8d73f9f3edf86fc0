#pragma once
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace com::plumeo::zendriks {

// The default text form of item kinds: text as it is, numbers in decimal (floating-point ones in
// their shortest exact form), bool as True or False, a character as itself, an absent optional as
// empty text, and kinds with their own ToString() by it.
class TextForm {
public:
    template <typename T>
    static std::string Of(const T& value) {
        if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
            return value.ToString();
        } else if constexpr (IsOptional<T>::value) {
            return value.has_value() ? Of(*value) : std::string();
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (std::is_same_v<T, char>) {
            return std::string(1, value);
        } else if constexpr (std::is_enum_v<T>) {
            return Of(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_floating_point_v<T>) {
            char buffer[64];
            auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            return std::string(buffer, result.ptr);
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else {
            static_assert(sizeof(T) == 0, "this kind has no text form; give it ToString()");
        }
    }

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename U>
    struct IsOptional<std::optional<U>> : std::true_type {};
};

}  // namespace com::plumeo::zendriks
