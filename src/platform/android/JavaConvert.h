/*
 * Maps C++ values to the variant that the bridge carries, and checks the kind on the way back. The
 * overload chosen by the argument's type decides which alternative the receiver sees. FromJava is
 * specialized for each result type it supports, so a new result type needs its own specialization.
 */
#pragma once
#include <string>
#include <type_traits>

#include "platform/android/JavaException.h"
#include "platform/android/JavaObject.h"

namespace platform {

class AndroidJavaObject;

// Turning C++ values into bridge values and back, for the typed calls of AndroidJavaObject
// and AndroidJavaClass.
class JavaConvert {
public:
    static JavaValue ToJava(bool v) { return v; }
    static JavaValue ToJava(int32_t v) { return v; }
    static JavaValue ToJava(int64_t v) { return v; }
    static JavaValue ToJava(float v) { return v; }
    static JavaValue ToJava(double v) { return v; }
    // Null becomes Java's null, since building a std::string from a null pointer is undefined.
    // Without this overload a string literal would convert to bool and cross the bridge as true.
    static JavaValue ToJava(const char* v) { return v ? JavaValue(std::string(v)) : JavaValue(); }
    static JavaValue ToJava(const std::string& v) { return v; }
    static JavaValue ToJava(const AndroidJavaObject& v);
    static JavaValue ToJava(const JavaValue& v) { return v; }

    template <typename R>
    static R FromJava(const JavaValue& v, const std::string& method);
};

// Drops whatever was answered, so a call made for its effect does not fail when the method returns
// a value.
template <>
inline void JavaConvert::FromJava<void>(const JavaValue&, const std::string&) {}

template <>
inline bool JavaConvert::FromJava<bool>(const JavaValue& v, const std::string& method) {
    if (auto* b = std::get_if<bool>(&v)) return *b;
    throw JavaException("java.lang.ClassCastException: " + method + " did not answer a boolean");
}

// Only an exact int32_t passes: an int64_t or a null answer throws and is not narrowed or read as
// 0.
template <>
inline int32_t JavaConvert::FromJava<int32_t>(const JavaValue& v, const std::string& method) {
    if (auto* i = std::get_if<int32_t>(&v)) return *i;
    throw JavaException("java.lang.ClassCastException: " + method + " did not answer an int");
}

// Null gives empty text, the same rule as JavaArgReader::String.
template <>
inline std::string JavaConvert::FromJava<std::string>(const JavaValue& v, const std::string& method) {
    if (std::holds_alternative<std::monostate>(v)) return {};
    if (auto* s = std::get_if<std::string>(&v)) return *s;
    throw JavaException("java.lang.ClassCastException: " + method + " did not answer a string");
}

// Passes the answer through unchecked, for callers that must tell null from empty text.
template <>
inline JavaValue JavaConvert::FromJava<JavaValue>(const JavaValue& v, const std::string&) {
    return v;
}

}  // namespace platform
