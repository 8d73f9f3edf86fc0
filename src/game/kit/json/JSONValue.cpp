/*
 * Builds JSON values and converts them to numbers or text, working from the one alternative the
 * variant holds. The typed getters return null for any other kind, so the conversions try them in
 * turn. Because kind() is a cast of the variant's index, Kind and the variant's alternatives must
 * stay in the same order.
 */
#include "game/kit/json/JSONValue.h"

#include <cmath>
#include <stdexcept>

#include "game/kit/json/JSONArray.h"
#include "game/kit/json/JSONObject.h"

namespace aak {

JSONValue::JSONValue(std::shared_ptr<JSONObject> o) {
    // A null pointer leaves the variant at its first alternative, so the value is None rather than
    // an Object with nothing behind it.
    if (o) v_ = std::move(o);
}
JSONValue::JSONValue(std::shared_ptr<JSONArray> a) {
    if (a) v_ = std::move(a);
}
JSONValue::JSONValue(const JSONObject& o) : v_(std::make_shared<JSONObject>(o.sharedMap())) {}
JSONValue::JSONValue(const JSONArray& a) : v_(std::make_shared<JSONArray>(a.sharedList())) {}

std::shared_ptr<JSONObject> JSONValue::object() const {
    auto* p = std::get_if<std::shared_ptr<JSONObject>>(&v_);
    return p ? *p : nullptr;
}

std::shared_ptr<JSONArray> JSONValue::array() const {
    auto* p = std::get_if<std::shared_ptr<JSONArray>>(&v_);
    return p ? *p : nullptr;
}

// Anything that is not a number gives 0, and the integer conversions inherit that. An int64 beyond
// 2^53 may lose its low digits here.
double JSONValue::AsDouble() const {
    if (auto* i = int32()) return *i;
    if (auto* l = int64()) return static_cast<double>(*l);
    if (auto* d = real()) return *d;
    return 0;
}

int64_t JSONValue::AsInt64() const {
    // Stored integers are returned without passing through double, which would round large ones.
    // For doubles, 2.5 gives 2 and 3.5 gives 4.
    if (auto* i = int32()) return *i;
    if (auto* l = int64()) return *l;
    double d = std::nearbyint(AsDouble());  // the default rounding mode: halves to even
    // 2^63 itself does not fit; every double below it does.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0)
        throw std::overflow_error("JSON number out of range for a 64-bit integer");
    return static_cast<int64_t>(d);
}

int32_t JSONValue::AsInt32() const {
    if (auto* i = int32()) return *i;
    if (auto* l = int64()) {
        if (*l < INT32_MIN || *l > INT32_MAX) throw std::overflow_error("JSON number out of range for a 32-bit integer");
        return static_cast<int32_t>(*l);
    }
    double d = std::nearbyint(AsDouble());
    // The check follows the rounding: 2147483647.4 becomes 2147483647 and fits, while 2147483647.5
    // becomes 2147483648 and raises. NaN passes both comparisons, hence the isfinite test.
    if (!std::isfinite(d) || d < INT32_MIN || d > INT32_MAX)
        throw std::overflow_error("JSON number out of range for a 32-bit integer");
    return static_cast<int32_t>(d);
}

std::string JSONValue::ToText() const {
    switch (kind()) {
        case Kind::None:
        case Kind::Placeholder: return "";
        case Kind::Text: return *text();
        case Kind::Boolean: return *boolean() ? "true" : "false";
        case Kind::Int32: return std::to_string(*int32());
        case Kind::Int64: return std::to_string(*int64());
        case Kind::Double: {
            double d = *real();
            // NaN and the infinities are spelled out here, so numberToString gets only finite
            // doubles from this method.
            if (std::isnan(d)) return "NaN";
            if (std::isinf(d)) return d > 0 ? "Infinity" : "-Infinity";
            return JSONObject::numberToString(d);
        }
        case Kind::Object: return object()->toString();
        case Kind::Array: return array()->toString().value_or("");
    }
    return "";
}

}  // namespace aak
