/*
 * Stores named JSON values in insertion order and parses, reads, changes and writes them. A Map
 * keeps the members in a vector plus an index from key to position, and the two must change
 * together. Each object holds its Map through a shared pointer: copying an object duplicates the
 * Map, while construction from a Map pointer shares it. The get readers log failures and return
 * neutral values, and the opt readers fall back quietly. Text comes either from toString directly
 * or through a JSONStringer with writeTo.
 */
#include "game/kit/json/JSONObject.h"

#include <charconv>
#include <stdexcept>

#include "engine/core/Log.h"
#include "game/kit/json/JSONArray.h"
#include "game/kit/json/JSONException.h"
#include "game/kit/json/JSONParser.h"
#include "game/kit/json/JSONStringer.h"
#include "game/kit/json/JsonQuoting.h"

namespace aak {

using engine::Log;

// ---- Map

const JSONValue* JSONObject::Map::Find(const std::string& key) const {
    // The pointer returned leads into entries_, so adding or erasing a member can invalidate it;
    // copy what is needed before the next Set or Erase.
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

JSONValue* JSONObject::Map::Find(const std::string& key) {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &entries_[it->second].second;
}

void JSONObject::Map::Set(const std::string& key, JSONValue value) {
    if (JSONValue* v = Find(key)) {
        *v = std::move(value);
        return;
    }
    // The size is read before the entry is added, so it is the new entry's position: the third key
    // gets 2.
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
}

bool JSONObject::Map::Erase(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return false;
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(it->second));
    // Entries behind the erased one move down a place, so the positions are rebuilt: with a, b, c
    // at 0, 1, 2, erasing a puts b at 0 and c at 1. The cost grows with the number of members.
    index_.clear();
    for (size_t i = 0; i < entries_.size(); ++i) index_.emplace(entries_[i].first, i);
    return true;
}

// ---- construction

JSONObject::JSONObject() : map_(std::make_shared<Map>()) {}

JSONObject::JSONObject(const std::string& text) : map_(std::make_shared<Map>()) {
    if (text.empty()) return;
    if (text.size() > JSONParser::kMaxTextLength) {
        Log::Error("JSONObject JSONObject() failed: text of " + std::to_string(text.size()) + " bytes is too long");
        return;
    }
    JSONParser parser(text);
    JSONValue value;
    // A top-level null parses successfully as none and is treated like a failure: a log line and
    // an empty object.
    if (!parser.ParseValue(value) || value.isNone()) {
        Log::Error("JSONObject JSONObject() failed at index " + std::to_string(parser.index()));
        return;
    }
    auto object = value.object();
    // Text such as [1] or 5 parses but has no members, so it raises instead of giving an empty
    // object.
    if (!object) throw JSONException("JSONObject: the text is not a JSON object");
    map_ = object->map_;
}

JSONObject::JSONObject(const StringMap& map) : map_(std::make_shared<Map>()) {
    // Values are stored as text even when they look like numbers. A repeated key keeps its first
    // place with its last value: a=1, b=2, a=3 gives a=3, b=2.
    for (const auto& [k, v] : map) map_->Set(k, JSONValue(v));
}

JSONObject::JSONObject(std::shared_ptr<Map> map) : map_(map ? std::move(map) : std::make_shared<Map>()) {}

JSONObject::JSONObject(const JSONObject& other) : map_(std::make_shared<Map>(*other.map_)) {}

JSONObject& JSONObject::operator=(const JSONObject& other) {
    if (this != &other) map_ = std::make_shared<Map>(*other.map_);
    return *this;
}

// ---- putting

JSONObject& JSONObject::put(const std::string& key, JSONValue value) {
    map_->Set(key, std::move(value));
    return *this;
}

JSONObject& JSONObject::put(const std::string& key, std::shared_ptr<Map> map) {
    return put(key, JSONValue(std::make_shared<JSONObject>(std::move(map))));
}

JSONObject& JSONObject::putOnce(const std::string& key, JSONValue value) {
    // A none value, an empty key or a key already present is ignored without a log line.
    if (!value.isNone() && !key.empty() && !has(key)) put(key, std::move(value));
    return *this;
}

JSONObject& JSONObject::putOpt(const std::string& key, JSONValue value) {
    if (!value.isNone() && !key.empty()) put(key, std::move(value));
    return *this;
}

JSONObject& JSONObject::accumulate(const std::string& key, JSONValue value) {
    const JSONValue* current = map_->Find(key);
    if (!current) return put(key, std::move(value));
    // An array takes the new value in place, so adding 1, 2 and 3 under one key goes from 1 to
    // [1,2] to [1,2,3]. A first value that is itself an array is extended as well, not nested.
    if (auto list = current->array()) {
        list->put(std::move(value));
        return *this;
    }
    auto list = std::make_shared<JSONArray>();
    // The current value is copied before put replaces it, because current points at the very slot
    // that put overwrites.
    list->put(*current);
    list->put(std::move(value));
    return put(key, JSONValue(list));
}

JSONObject& JSONObject::append(const std::string& key, JSONValue value) {
    const JSONValue* current = map_->Find(key);
    if (!current) {
        auto list = std::make_shared<JSONArray>();
        list->put(std::move(value));
        return put(key, JSONValue(list));
    }
    auto list = current->array();
    if (!list) throw JSONException("JSONObject[" + quote(key) + "] is not a JSONArray.");
    list->put(std::move(value));
    return *this;
}

// ---- getting

JSONValue JSONObject::get(const std::string& key) const {
    if (const JSONValue* v = map_->Find(key)) return *v;
    Log::Error("JSONObject: TryGetValue() failed with key " + key);
    return JSONValue();
}

bool JSONObject::getBoolean(const std::string& key) const {
    JSONValue v = get(key);
    if (auto* b = v.boolean()) return *b;
    // An absent key arrives here as none, so it logs twice: once in get and once for the failed
    // cast.
    Log::Error("JSONObject: getBoolean() failed cast with key " + key);
    return false;
}

int32_t JSONObject::getInt(const std::string& key) const {
    JSONValue v = get(key);
    if (v.isNumber()) return v.AsInt32();
    Log::Error("JSONObject: getInt() failed cast with key " + key);
    return 0;
}

int64_t JSONObject::getLong(const std::string& key) const {
    JSONValue v = get(key);
    if (v.isNumber()) return v.AsInt64();
    Log::Error("JSONObject: getLong() failed cast with key " + key);
    return 0;
}

double JSONObject::getDouble(const std::string& key) const {
    JSONValue v = get(key);
    if (v.isNumber()) return v.AsDouble();
    Log::Error("JSONObject: getDouble() failed cast with key " + key);
    return 0;
}

std::string JSONObject::getString(const std::string& key) const { return get(key).ToText(); }

JSONArray JSONObject::getJSONArray(const std::string& key) const {
    JSONValue v = get(key);
    if (auto a = v.array()) return JSONArray(a->sharedList());
    Log::Error("JSONObject: getJSONArray() failed cast with key " + key);
    return JSONArray();
}

JSONObject JSONObject::getJSONObject(const std::string& key) const {
    JSONValue v = get(key);
    if (auto o = v.object()) return JSONObject(o->sharedMap());
    Log::Error("JSONObject: getJSONObject() failed cast with key " + key);
    return JSONObject();
}

JSONValue JSONObject::opt(const std::string& key) const {
    const JSONValue* v = map_->Find(key);
    // An absent key and a stored none both become the placeholder, so optString needs just one
    // test to choose the default.
    if (!v || v->isNone()) return JSONValue(JSONValue::PlaceholderTag{});
    return *v;
}

bool JSONObject::optBoolean(const std::string& key, bool defaultValue) const {
    JSONValue v = opt(key);
    auto* b = v.boolean();
    return b ? *b : defaultValue;
}

int32_t JSONObject::optInt(const std::string& key, int32_t defaultValue) const {
    JSONValue v = opt(key);
    return v.isNumber() ? v.AsInt32() : defaultValue;
}

int64_t JSONObject::optLong(const std::string& key, int64_t defaultValue) const {
    JSONValue v = opt(key);
    return v.isNumber() ? v.AsInt64() : defaultValue;
}

double JSONObject::optDouble(const std::string& key, double defaultValue) const {
    JSONValue v = opt(key);
    return v.isNumber() ? v.AsDouble() : defaultValue;
}

std::string JSONObject::optString(const std::string& key, const std::string& defaultValue) const {
    JSONValue v = opt(key);
    return v.isPlaceholder() ? defaultValue : v.ToText();
}

JSONArray JSONObject::optJSONArray(const std::string& key) const {
    auto a = opt(key).array();
    return a ? JSONArray(a->sharedList()) : JSONArray();
}

JSONObject JSONObject::optJSONObject(const std::string& key) const {
    auto o = opt(key).object();
    return o ? JSONObject(o->sharedMap()) : JSONObject();
}

bool JSONObject::has(const std::string& key) const { return map_->Find(key) != nullptr; }
// Tests presence, not the value: a member put with a none value counts as present, unlike
// JSONArray::isNull, which looks at the value.
bool JSONObject::isNull(const std::string& key) const { return !has(key); }
int JSONObject::length() const { return static_cast<int>(map_->size()); }

JSONArray JSONObject::names() const {
    JSONArray out;
    for (const auto& entry : map_->entries()) out.put(JSONValue(entry.first));
    return out;
}

std::vector<std::string> JSONObject::getNames(const JSONObject& object) {
    std::vector<std::string> out;
    for (const auto& entry : object.map_->entries()) out.push_back(entry.first);
    return out;
}

JSONValue JSONObject::remove(const std::string& key) {
    // Read before erasing, as the value is gone afterwards; an absent key logs in get and returns
    // none.
    JSONValue old = get(key);
    map_->Erase(key);
    return old;
}

JSONObject& JSONObject::increment(const std::string& key) {
    const JSONValue* v = map_->Find(key);
    if (!v || v->isNone()) return put(key, JSONValue(int32_t{1}));
    if (auto* i = v->int32()) {
        // Widened before adding, so 2147483647 becomes the 64-bit 2147483648 instead of
        // overflowing.
        if (*i == INT32_MAX) return put(key, JSONValue(int64_t{*i} + 1));
        return put(key, JSONValue(*i + 1));
    }
    if (auto* l = v->int64()) {
        // There is no wider whole-number kind to move to, so the largest 64-bit value raises and
        // the member stays unchanged.
        if (*l == INT64_MAX) throw std::overflow_error("JSONObject: increment overflows with key " + key);
        return put(key, JSONValue(*l + 1));
    }
    if (auto* d = v->real()) return put(key, JSONValue(*d + 1.0));
    Log::Error("JSONObject: increment failed cast with key " + key);
    return *this;
}

// ---- writing

namespace {
void WriteJsonString(std::string& out, const std::string& text) { appendQuoted(out, text, false); }

void WriteValue(std::string& out, const JSONValue& v) {
    switch (v.kind()) {
        case JSONValue::Kind::Text: WriteJsonString(out, *v.text()); break;
        case JSONValue::Kind::Boolean: out += *v.boolean() ? "true" : "false"; break;
        case JSONValue::Kind::Int32: out += std::to_string(*v.int32()); break;
        case JSONValue::Kind::Int64: out += std::to_string(*v.int64()); break;
        case JSONValue::Kind::Double:
            // Non-finite numbers have no JSON form; writing must not fail.
            out += std::isfinite(*v.real()) ? JSONObject::numberToString(*v.real()) : "null";
            break;
        // Objects recurse through this same writer, while arrays go through a JSONStringer; an
        // array it cannot write becomes null and the rest of the text is kept.
        case JSONValue::Kind::Object: out += v.object()->toString(); break;
        case JSONValue::Kind::Array: out += v.array()->toString().value_or("null"); break;
        case JSONValue::Kind::None:
        case JSONValue::Kind::Placeholder: out += "null"; break;
    }
}

template <typename T>
std::string ToChars(T n) {
    char buf[64];
    // Without a format, to_chars writes the shortest text that reads back as the same value,
    // whatever the locale: 0.1 gives 0.1 and 3.0 gives 3.
    auto [p, ec] = std::to_chars(buf, buf + sizeof buf, n);
    return ec == std::errc() ? std::string(buf, p) : std::string();
}
}  // namespace

std::string JSONObject::toString() const {
    std::string out = "{";
    for (const auto& [key, value] : map_->entries()) {
        WriteJsonString(out, key);
        out += ": ";
        WriteValue(out, value);
        out += ',';
    }
    // Each member leaves a comma behind, so the last is removed; with no members the text ends in
    // { and stays intact, giving {}.
    if (out.back() == ',') out.pop_back();
    out += '}';
    return out;
}

void JSONObject::writeTo(JSONStringer& stringer) const {
    stringer.object();
    for (const auto& [key, value] : map_->entries()) {
        stringer.key(key);
        stringer.value(value);
    }
    stringer.endObject();
}

// Escapes just the backslash, the double quote and the newline, and adds no surrounding marks.
std::string JSONObject::quote(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '\\') out += "\\\\";
        else if (c == '"') out += "\\\"";
        else if (c == '\n') out += "\\n";
        else out += c;
    }
    return out;
}

std::string JSONObject::unquote(const std::string& text) {
    // One pass, so an escaped backslash never joins the character after it.
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash before any other character, or at the end, is copied as it is. For
        // backslash, backslash, n the first two give one backslash and the n stays a letter.
        if (text[i] == '\\' && i + 1 < text.size()) {
            char next = text[i + 1];
            if (next == '"' || next == '\\') {
                out += next;
                ++i;
                continue;
            }
            if (next == 'n') {
                out += '\n';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string JSONObject::numberToString(int32_t n) { return std::to_string(n); }
std::string JSONObject::numberToString(uint32_t n) { return std::to_string(n); }
std::string JSONObject::numberToString(int64_t n) { return std::to_string(n); }
std::string JSONObject::numberToString(uint64_t n) { return std::to_string(n); }

std::string JSONObject::numberToString(float n) {
    if (!std::isfinite(n)) throw JSONException("Forbidden numeric value: " + JSONValue(static_cast<double>(n)).ToText());
    // The float is not widened first: 0.1f gives 0.1, where the same value as a double would give
    // 0.10000000149011612.
    return ToChars(n);
}

std::string JSONObject::numberToString(double n) {
    if (!std::isfinite(n)) throw JSONException("Forbidden numeric value: " + JSONValue(n).ToText());
    return ToChars(n);
}

}  // namespace aak
