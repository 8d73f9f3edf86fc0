/*
 * Keeps a list of JSON values behind a shared pointer and reads, changes and writes it by
 * position. Copying an array duplicates the list, while building one from an existing list pointer
 * shares it, which is how nested containers are handed out. The get readers log what they cannot
 * read and return a neutral value; the typed opt readers return the caller's default or an empty
 * container without a log line. Parsing is left to JSONParser and writing to JSONStringer.
 */
#include "game/kit/json/JSONArray.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "game/kit/json/JSONObject.h"
#include "game/kit/json/JSONParser.h"
#include "game/kit/json/JSONStringer.h"

namespace aak {

using engine::Log;

namespace {
// Tests just the lower bound, because callers treat a position past the end differently: put
// appends, get logs, opt gives a placeholder and remove does nothing.
void CheckIndex(int index) {
    if (index < 0) throw std::out_of_range("JSONArray: index " + std::to_string(index) + " is negative");
}
}  // namespace

JSONArray::JSONArray() : arrayList_(std::make_shared<List>()) {}

JSONArray::JSONArray(const std::string& text) : arrayList_(std::make_shared<List>()) {
    if (text.empty()) return;
    JSONValue value;
    // The length is tested before any parsing, and the look ahead refuses text that does not open
    // with a bracket without building a value.
    bool ok = text.size() <= JSONParser::kMaxTextLength;
    if (ok) {
        JSONParser parser(text);
        ok = parser.LookAhead() == JSONObject::TOKEN_SQUARED_OPEN && parser.ParseValue(value) && value.array();
    }
    if (!ok) {
        Log::Error("JSONArray constructor ParseArray failed");
        return;
    }
    arrayList_ = value.array()->arrayList_;
}

// A null pointer is replaced by a fresh list, since the other methods dereference arrayList_
// without a test.
JSONArray::JSONArray(std::shared_ptr<List> list) : arrayList_(list ? std::move(list) : std::make_shared<List>()) {}
JSONArray::JSONArray(const JSONArray& other) : arrayList_(std::make_shared<List>(*other.arrayList_)) {}

JSONArray& JSONArray::operator=(const JSONArray& other) {
    if (this != &other) arrayList_ = std::make_shared<List>(*other.arrayList_);
    return *this;
}

JSONArray& JSONArray::put(JSONValue value) {
    arrayList_->push_back(std::move(value));
    return *this;
}

JSONArray& JSONArray::put(int index, JSONValue value) {
    CheckIndex(index);
    // No gap is filled: index 5 on a list of 2 stores the value at position 2.
    if (static_cast<size_t>(index) >= arrayList_->size()) arrayList_->push_back(std::move(value));
    else (*arrayList_)[static_cast<size_t>(index)] = std::move(value);
    return *this;
}

const JSONValue* JSONArray::At(int index, const char* what) const {
    CheckIndex(index);
    // The pointer leads into the vector, so it holds only until the list next changes; the getters
    // read it at once.
    if (static_cast<size_t>(index) < arrayList_->size()) return &(*arrayList_)[static_cast<size_t>(index)];
    Log::Error(std::string("JSONArray ") + what + ": index " + std::to_string(index) + " out of range " +
               std::to_string(length()));
    return nullptr;
}

JSONValue JSONArray::get(int index) const {
    const JSONValue* v = At(index, "get()");
    return v ? *v : JSONValue();
}

namespace {
void CastFailed(const char* what, int index) {
    Log::Error(std::string("JSONArray ") + what + " failed cast with index " + std::to_string(index));
}
}  // namespace

bool JSONArray::getBoolean(int index) const {
    const JSONValue* v = At(index, "getBoolean()");
    // At has already logged the bad position, so returning here keeps it to one log line.
    if (!v) return false;
    if (auto* b = v->boolean()) return *b;
    CastFailed("getBoolean()", index);
    return false;
}

int32_t JSONArray::getInt(int index) const {
    const JSONValue* v = At(index, "getInt()");
    if (!v) return 0;
    if (v->isNumber()) return v->AsInt32();
    CastFailed("getInt()", index);
    return 0;
}

int64_t JSONArray::getLong(int index) const {
    const JSONValue* v = At(index, "getLong()");
    if (!v) return 0;
    if (v->isNumber()) return v->AsInt64();
    CastFailed("getLong()", index);
    return 0;
}

double JSONArray::getDouble(int index) const {
    const JSONValue* v = At(index, "getDouble()");
    if (!v) return 0;
    if (v->isNumber()) return v->AsDouble();
    CastFailed("getDouble()", index);
    return 0;
}

std::string JSONArray::getString(int index) const { return get(index).ToText(); }

JSONArray JSONArray::getJSONArray(int index) const {
    const JSONValue* v = At(index, "getJSONArray()");
    if (!v) return JSONArray();
    // The result works on the element's own list, so a put through it changes this array's content
    // too; a copy of the result is separate.
    if (auto a = v->array()) return JSONArray(a->sharedList());
    CastFailed("getJSONArray()", index);
    return JSONArray();
}

JSONObject JSONArray::getJSONObject(int index) const {
    const JSONValue* v = At(index, "getJSONObject()");
    if (!v) return JSONObject();
    if (auto o = v->object()) return JSONObject(o->sharedMap());
    CastFailed("getJSONObject()", index);
    return JSONObject();
}

bool JSONArray::isNull(int index) const { return get(index).isNone(); }

JSONValue JSONArray::opt(int index) const {
    CheckIndex(index);
    // A placeholder rather than none, so a caller can tell a position past the end from a stored
    // none.
    if (static_cast<size_t>(index) >= arrayList_->size()) return JSONValue(JSONValue::PlaceholderTag{});
    return (*arrayList_)[static_cast<size_t>(index)];
}

bool JSONArray::optBoolean(int index, bool defaultValue) const {
    // Keeps the value alive while b, a pointer obtained from it, is read.
    JSONValue v = opt(index);
    auto* b = v.boolean();
    return b ? *b : defaultValue;
}

int32_t JSONArray::optInt(int index, int32_t defaultValue) const {
    JSONValue v = opt(index);
    return v.isNumber() ? v.AsInt32() : defaultValue;
}

int64_t JSONArray::optLong(int index, int64_t defaultValue) const {
    JSONValue v = opt(index);
    return v.isNumber() ? v.AsInt64() : defaultValue;
}

double JSONArray::optDouble(int index, double defaultValue) const {
    JSONValue v = opt(index);
    return v.isNumber() ? v.AsDouble() : defaultValue;
}

std::string JSONArray::optString(int index, const std::string& defaultValue) const {
    JSONValue v = opt(index);
    return v.isPlaceholder() || v.isNone() ? defaultValue : v.ToText();
}

JSONArray JSONArray::optJSONArray(int index) const {
    auto a = opt(index).array();
    return a ? JSONArray(a->sharedList()) : JSONArray();
}

JSONObject JSONArray::optJSONObject(int index) const {
    auto o = opt(index).object();
    return o ? JSONObject(o->sharedMap()) : JSONObject();
}

JSONArray& JSONArray::remove(int index) {
    CheckIndex(index);
    // Later elements move down by one: removing index 1 from [a, b, c] leaves c at 1.
    if (static_cast<size_t>(index) < arrayList_->size())
        arrayList_->erase(arrayList_->begin() + index);
    return *this;
}

std::optional<std::string> JSONArray::toString() const {
    try {
        JSONStringer stringer;
        // The stringer raises JSONException for forbidden numbers or nesting mistakes, which ends
        // here as no text.
        writeTo(stringer);
        return stringer.toString();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void JSONArray::writeTo(JSONStringer& stringer) const {
    stringer.array();
    for (const JSONValue& v : *arrayList_) stringer.value(v);
    stringer.endArray();
}

}  // namespace aak
