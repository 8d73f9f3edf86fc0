#pragma once
#include <memory>
#include <optional>

namespace com::plumeo::zendriks {

// Whether a kind can hold "none" (an absent optional, a null pointer), and whether a value does.
// Keys are never none; values of a kind that can hold none may be.
template <typename T>
struct Nullability {
    static constexpr bool CanHoldNone = false;
    static bool IsNone(const T&) { return false; }
};

template <typename U>
struct Nullability<std::optional<U>> {
    static constexpr bool CanHoldNone = true;
    static bool IsNone(const std::optional<U>& value) { return !value.has_value(); }
};

template <typename U>
struct Nullability<std::shared_ptr<U>> {
    static constexpr bool CanHoldNone = true;
    static bool IsNone(const std::shared_ptr<U>& value) { return value == nullptr; }
};

template <typename U>
struct Nullability<U*> {
    static constexpr bool CanHoldNone = true;
    static bool IsNone(U* value) { return value == nullptr; }
};

}  // namespace com::plumeo::zendriks
