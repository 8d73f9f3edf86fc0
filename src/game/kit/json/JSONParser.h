#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "game/kit/json/JSONValue.h"

namespace aak {

// The hand-written reader behind JSONObject(text) and JSONArray(text). It is lenient as the
// kit's JSON always was (stray commas inside objects and arrays are skipped, text after the
// first value is ignored) and bounded: nesting deeper than kMaxDepth fails the parse.
class JSONParser {
public:
    static constexpr int kMaxDepth = 64;
    // Longer texts are refused before parsing.
    static constexpr size_t kMaxTextLength = 1u << 20;

    explicit JSONParser(std::string_view text) : text_(text) {}

    // Reads one value; false on a parse failure. The literal null reads as no value.
    // A \u escape naming a lone surrogate raises JSONException.
    bool ParseValue(JSONValue& out) { return ParseValue(out, 0); }
    // The token at the current position (white space skipped), without consuming it.
    int LookAhead();
    // The position reached.
    size_t index() const { return index_; }

private:
    bool ParseValue(JSONValue& out, int depth);
    bool ParseObject(JSONValue& out, int depth);
    bool ParseArray(JSONValue& out, int depth);
    bool ParseString(std::string& out);
    bool ParseNumber(JSONValue& out);
    int NextToken();
    void SkipWhitespace();
    bool ReadHex4(size_t at, char32_t& code) const;

    std::string_view text_;
    size_t index_ = 0;
};

}  // namespace aak
