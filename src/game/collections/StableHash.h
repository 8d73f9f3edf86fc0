#pragma once
#include <bit>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>

namespace com::plumeo::zendriks {

// The default hash codes of key and item kinds. They depend on the value alone, never on the
// build, the run or the address, so that stored tables find their keys again when restored:
// - whole numbers up to 32 bits: the value itself (unsigned ones by their bits); 64-bit ones:
//   the low 32 bits XOR the high 32 bits; bool: 1 or 0; enumerations: their underlying value;
// - floating-point numbers: their bits (64-bit ones folded like whole numbers), with -0 as 0;
// - text: 32-bit FNV-1a over its UTF-8 bytes (offset basis 2166136261, prime 16777619);
// - an absent optional value: 0, a present one: the hash of its value;
// - kinds with their own GetHashCode(): its result.
class StableHash {
public:
    static int32_t Fnv1a(std::string_view bytes) {
        uint32_t hash = 2166136261u;
        for (unsigned char byte : bytes) {
            hash ^= byte;
            hash *= 16777619u;
        }
        return static_cast<int32_t>(hash);
    }

    // (a × 33) XOR b in wrapping 32-bit arithmetic.
    static int32_t Combine(int32_t a, int32_t b) {
        uint32_t shifted = (static_cast<uint32_t>(a) << 5) + static_cast<uint32_t>(a);
        return static_cast<int32_t>(shifted ^ static_cast<uint32_t>(b));
    }

    template <typename T>
    static int32_t Of(const T& value) {
        if constexpr (requires { { value.GetHashCode() } -> std::convertible_to<int32_t>; }) {
            return value.GetHashCode();
        } else if constexpr (IsOptional<T>::value) {
            return value.has_value() ? Of(*value) : 0;
        } else if constexpr (std::is_same_v<T, bool>) {
            return value ? 1 : 0;
        } else if constexpr (std::is_enum_v<T>) {
            return Of(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_integral_v<T>) {
            if constexpr (sizeof(T) <= 4) {
                if constexpr (std::is_signed_v<T>) return static_cast<int32_t>(value);
                else return static_cast<int32_t>(static_cast<uint32_t>(value));
            } else {
                return Fold(static_cast<uint64_t>(value));
            }
        } else if constexpr (std::is_same_v<T, float>) {
            return value == 0.0f ? 0 : static_cast<int32_t>(std::bit_cast<uint32_t>(value));
        } else if constexpr (std::is_same_v<T, double>) {
            return value == 0.0 ? 0 : Fold(std::bit_cast<uint64_t>(value));
        } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return Fnv1a(std::string_view(value));
        } else {
            static_assert(sizeof(T) == 0, "this kind has no stable hash; give it GetHashCode()");
        }
    }

private:
    template <typename T>
    struct IsOptional : std::false_type {};
    template <typename U>
    struct IsOptional<std::optional<U>> : std::true_type {};

    static int32_t Fold(uint64_t bits) {
        return static_cast<int32_t>(static_cast<uint32_t>(bits) ^ static_cast<uint32_t>(bits >> 32));
    }
};

}  // namespace com::plumeo::zendriks
