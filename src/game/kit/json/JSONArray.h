#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/json/JSONValue.h"

namespace aak {

class JSONObject;
class JSONStringer;

// The kit's JSON array: values by position from 0. A negative index raises std::out_of_range
// in every operation; other misuse gives error log lines and neutral results.
class JSONArray {
public:
    using List = std::vector<JSONValue>;

    JSONArray();
    // Empty text: an empty array; otherwise the text parsed as an array, or an empty array
    // and an error log line when it is not one.
    explicit JSONArray(const std::string& text);
    // Uses `list` itself.
    explicit JSONArray(std::shared_ptr<List> list);
    // Copies the other's elements.
    JSONArray(const JSONArray& other);
    JSONArray& operator=(const JSONArray& other);
    JSONArray(JSONArray&&) noexcept = default;
    JSONArray& operator=(JSONArray&&) noexcept = default;

    JSONArray& put(JSONValue value);
    // At or beyond the end: appends; otherwise replaces.
    JSONArray& put(int index, JSONValue value);

    JSONValue get(int index) const;
    bool getBoolean(int index) const;
    int32_t getInt(int index) const;
    int64_t getLong(int index) const;
    double getDouble(int index) const;
    std::string getString(int index) const;
    JSONArray getJSONArray(int index) const;
    JSONObject getJSONObject(int index) const;
    bool isNull(int index) const;
    int length() const { return static_cast<int>(arrayList_->size()); }
    int Count() const { return length(); }

    JSONValue opt(int index) const;
    bool optBoolean(int index, bool defaultValue = false) const;
    int32_t optInt(int index, int32_t defaultValue = 0) const;
    int64_t optLong(int index, int64_t defaultValue = 0) const;
    double optDouble(int index, double defaultValue = std::numeric_limits<double>::quiet_NaN()) const;
    std::string optString(int index, const std::string& defaultValue = "") const;
    JSONArray optJSONArray(int index) const;
    JSONObject optJSONObject(int index) const;

    JSONArray& remove(int index);

    // Through a stringer without indentation; none when writing fails.
    std::optional<std::string> toString() const;
    std::optional<std::string> ToString() const { return toString(); }
    void writeTo(JSONStringer& stringer) const;

    const List& arrayList() const { return *arrayList_; }
    const std::shared_ptr<List>& sharedList() const { return arrayList_; }

private:
    // The element at `index`, or null (and the out-of-range log of `what`) outside the list.
    const JSONValue* At(int index, const char* what) const;

    std::shared_ptr<List> arrayList_;
};

}  // namespace aak
