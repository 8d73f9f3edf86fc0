#pragma once
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "game/kit/json/JSONValue.h"

namespace aak {

class JSONArray;
class JSONStringer;

// The kit's JSON object: named values in the order their keys were first added. Misuse is
// reported through error log lines and neutral results; reading numbers that do not fit their
// kind raises std::overflow_error.
class JSONObject {
public:
    // The members: text to value, in insertion order, with a lookup index.
    class Map {
    public:
        using Entry = std::pair<std::string, JSONValue>;
        const JSONValue* Find(const std::string& key) const;
        JSONValue* Find(const std::string& key);
        // Replaces the value in place, or appends the member.
        void Set(const std::string& key, JSONValue value);
        bool Erase(const std::string& key);
        size_t size() const { return entries_.size(); }
        const std::vector<Entry>& entries() const { return entries_; }

    private:
        std::vector<Entry> entries_;
        std::unordered_map<std::string, size_t> index_;
    };
    // A text-to-text map in its own order, as requests are built.
    using StringMap = std::vector<std::pair<std::string, std::string>>;

    static constexpr int TOKEN_NONE = 0;
    static constexpr int TOKEN_CURLY_OPEN = 1;
    static constexpr int TOKEN_CURLY_CLOSE = 2;
    static constexpr int TOKEN_SQUARED_OPEN = 3;
    static constexpr int TOKEN_SQUARED_CLOSE = 4;
    static constexpr int TOKEN_COLON = 5;
    static constexpr int TOKEN_COMMA = 6;
    static constexpr int TOKEN_STRING = 7;
    static constexpr int TOKEN_NUMBER = 8;
    static constexpr int TOKEN_TRUE = 9;
    static constexpr int TOKEN_FALSE = 10;
    static constexpr int TOKEN_NULL = 11;

    JSONObject();
    // Parses `text`: empty text or a parse failure gives an empty object (a failure with an
    // error log line); a top level other than an object raises JSONException.
    explicit JSONObject(const std::string& text);
    explicit JSONObject(const char* text) : JSONObject(std::string(text ? text : "")) {}
    // Copies the members of `map` in its order.
    explicit JSONObject(const StringMap& map);
    // Uses `map` itself: changes through either are seen by both.
    explicit JSONObject(std::shared_ptr<Map> map);
    // Copies the other's members.
    JSONObject(const JSONObject& other);
    JSONObject& operator=(const JSONObject& other);
    JSONObject(JSONObject&&) noexcept = default;
    JSONObject& operator=(JSONObject&&) noexcept = default;

    JSONObject& put(const std::string& key, JSONValue value);
    // Sets the member to a new object that uses `map`.
    JSONObject& put(const std::string& key, std::shared_ptr<Map> map);
    JSONObject& putOnce(const std::string& key, JSONValue value);
    JSONObject& putOpt(const std::string& key, JSONValue value);
    // Gathers several values of one key: the first is stored as it is, later ones make an array.
    JSONObject& accumulate(const std::string& key, JSONValue value);
    // Always keeps the key's values in an array; a key holding something else raises JSONException.
    JSONObject& append(const std::string& key, JSONValue value);

    JSONValue get(const std::string& key) const;
    bool getBoolean(const std::string& key) const;
    int32_t getInt(const std::string& key) const;
    int64_t getLong(const std::string& key) const;
    double getDouble(const std::string& key) const;
    std::string getString(const std::string& key) const;
    JSONArray getJSONArray(const std::string& key) const;
    JSONObject getJSONObject(const std::string& key) const;

    JSONValue opt(const std::string& key) const;
    bool optBoolean(const std::string& key, bool defaultValue = false) const;
    int32_t optInt(const std::string& key, int32_t defaultValue = 0) const;
    int64_t optLong(const std::string& key, int64_t defaultValue = 0) const;
    double optDouble(const std::string& key, double defaultValue = std::numeric_limits<double>::quiet_NaN()) const;
    std::string optString(const std::string& key, const std::string& defaultValue = "") const;
    JSONArray optJSONArray(const std::string& key) const;
    JSONObject optJSONObject(const std::string& key) const;

    bool has(const std::string& key) const;
    bool isNull(const std::string& key) const;
    int length() const;
    int Count() const { return length(); }
    JSONArray names() const;
    static std::vector<std::string> getNames(const JSONObject& object);
    JSONValue remove(const std::string& key);
    JSONObject& increment(const std::string& key);

    // One line: "{", then "key": value per member joined by ",", then "}".
    std::string toString() const;
    std::string ToString() const { return toString(); }
    void writeTo(JSONStringer& stringer) const;

    static std::string quote(const std::string& text);
    static std::string unquote(const std::string& text);
    static std::string numberToString(int32_t n);
    static std::string numberToString(uint32_t n);
    static std::string numberToString(int64_t n);
    static std::string numberToString(uint64_t n);
    // Not-a-number and infinities raise JSONException("Forbidden numeric value: ...").
    static std::string numberToString(float n);
    static std::string numberToString(double n);

    const Map& map() const { return *map_; }
    const std::shared_ptr<Map>& sharedMap() const { return map_; }

private:
    std::shared_ptr<Map> map_;
};

}  // namespace aak
