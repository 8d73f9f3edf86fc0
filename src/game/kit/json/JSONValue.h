#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace aak {

class JSONObject;
class JSONArray;

// One value of the kit's JSON model. Objects and arrays are held by reference, so a value
// taken out of an object and changed changes the object's member too.
class JSONValue {
public:
    enum class Kind { None, Placeholder, Text, Boolean, Int32, Int64, Double, Object, Array };
    // What opt() answers for a missing member: no value and none of the JSON kinds.
    struct PlaceholderTag {};

    JSONValue() = default;
    JSONValue(std::nullptr_t) {}
    JSONValue(PlaceholderTag) : v_(PlaceholderTag{}) {}
    JSONValue(std::string text) : v_(std::move(text)) {}
    JSONValue(const char* text) {
        if (text) v_ = std::string(text);
    }
    JSONValue(bool b) : v_(b) {}
    JSONValue(int32_t i) : v_(i) {}
    JSONValue(int64_t i) : v_(i) {}
    JSONValue(double d) : v_(d) {}
    JSONValue(std::shared_ptr<JSONObject> o);
    JSONValue(std::shared_ptr<JSONArray> a);
    JSONValue(const JSONObject& o);  // shares the object's members
    JSONValue(const JSONArray& a);   // shares the array's elements

    Kind kind() const { return static_cast<Kind>(v_.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool isPlaceholder() const { return kind() == Kind::Placeholder; }
    bool isNumber() const { return kind() == Kind::Int32 || kind() == Kind::Int64 || kind() == Kind::Double; }

    const std::string* text() const { return std::get_if<std::string>(&v_); }
    const bool* boolean() const { return std::get_if<bool>(&v_); }
    const int32_t* int32() const { return std::get_if<int32_t>(&v_); }
    const int64_t* int64() const { return std::get_if<int64_t>(&v_); }
    const double* real() const { return std::get_if<double>(&v_); }
    std::shared_ptr<JSONObject> object() const;
    std::shared_ptr<JSONArray> array() const;

    // Any JSON number as a double.
    double AsDouble() const;
    // Any JSON number as a whole number: fractions go to the nearest, halves to even.
    // Raises std::overflow_error when the number does not fit.
    int32_t AsInt32() const;
    int64_t AsInt64() const;

    // The value's text form: texts as they are, numbers in decimal, booleans true or false,
    // objects and arrays as JSON, no value as "".
    std::string ToText() const;

private:
    std::variant<std::monostate, PlaceholderTag, std::string, bool, int32_t, int64_t, double,
                 std::shared_ptr<JSONObject>, std::shared_ptr<JSONArray>>
        v_;
};

}  // namespace aak
