/*
 * Reads JSON text by recursive descent, with index_ as the one cursor that the methods move
 * forward. LookAhead names the next token without consuming it, NextToken consumes punctuation and
 * literals, and ParseValue picks the method for the kind found. ParseObject and ParseArray call
 * back into ParseValue for their contents. A false result means malformed or too deeply nested
 * text and leaves index_ near the place where reading stopped; an unpaired surrogate raises
 * JSONException instead.
 */
#include "game/kit/json/JSONParser.h"

#include <charconv>
#include <string>

#include "engine/core/Log.h"
#include "game/kit/json/JSONArray.h"
#include "game/kit/json/JSONException.h"
#include "game/kit/json/JSONObject.h"
#include "game/kit/utils/KitText.h"

namespace aak {

void JSONParser::SkipWhitespace() {
    while (index_ < text_.size()) {
        char c = text_[index_];
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
        ++index_;
    }
}

int JSONParser::LookAhead() {
    // Moves index_ onto the token's first character, so asking again gives the same answer.
    SkipWhitespace();
    if (index_ >= text_.size()) return JSONObject::TOKEN_NONE;
    char c = text_[index_];
    switch (c) {
        case '{': return JSONObject::TOKEN_CURLY_OPEN;
        case '}': return JSONObject::TOKEN_CURLY_CLOSE;
        case '[': return JSONObject::TOKEN_SQUARED_OPEN;
        case ']': return JSONObject::TOKEN_SQUARED_CLOSE;
        case ',': return JSONObject::TOKEN_COMMA;
        case '"': return JSONObject::TOKEN_STRING;
        case ':': return JSONObject::TOKEN_COLON;
        default: break;
    }
    if (c == '-' || (c >= '0' && c <= '9')) return JSONObject::TOKEN_NUMBER;
    std::string_view rest = text_.substr(index_);
    // substr stops at the end of the text, so a short remainder simply compares unequal.
    if (rest.substr(0, 5) == "false") return JSONObject::TOKEN_FALSE;
    if (rest.substr(0, 4) == "true") return JSONObject::TOKEN_TRUE;
    if (rest.substr(0, 4) == "null") return JSONObject::TOKEN_NULL;
    return JSONObject::TOKEN_NONE;
}

int JSONParser::NextToken() {
    int token = LookAhead();
    switch (token) {
        case JSONObject::TOKEN_TRUE:
        case JSONObject::TOKEN_NULL: index_ += 4; break;
        case JSONObject::TOKEN_FALSE: index_ += 5; break;
        // Strings and numbers have no fixed length and are left to ParseString and ParseNumber; on
        // none the cursor stays where reading became impossible.
        case JSONObject::TOKEN_NONE:
        case JSONObject::TOKEN_STRING:
        case JSONObject::TOKEN_NUMBER: break;
        default: ++index_; break;
    }
    return token;
}

bool JSONParser::ParseValue(JSONValue& out, int depth) {
    switch (LookAhead()) {
        case JSONObject::TOKEN_STRING: {
            std::string s;
            if (!ParseString(s)) return false;
            out = JSONValue(std::move(s));
            return true;
        }
        case JSONObject::TOKEN_NUMBER: return ParseNumber(out);
        // The containers hand their own depth back to ParseValue, so it grows by one per nested
        // level, and the limit they check bounds the recursion.
        case JSONObject::TOKEN_CURLY_OPEN: return ParseObject(out, depth + 1);
        case JSONObject::TOKEN_SQUARED_OPEN: return ParseArray(out, depth + 1);
        case JSONObject::TOKEN_TRUE: NextToken(); out = JSONValue(true); return true;
        case JSONObject::TOKEN_FALSE: NextToken(); out = JSONValue(false); return true;
        case JSONObject::TOKEN_NULL: NextToken(); out = JSONValue(); return true;
        default: return false;
    }
}

bool JSONParser::ParseObject(JSONValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    NextToken();  // {
    auto object = std::make_shared<JSONObject>();
    while (true) {
        int token = LookAhead();
        if (token == JSONObject::TOKEN_NONE) return false;
        // Commas are skipped rather than demanded, so {,"a":1,,"b":2} and {"a":1 "b":2} give the
        // same members.
        if (token == JSONObject::TOKEN_COMMA) {
            NextToken();
            continue;
        }
        if (token == JSONObject::TOKEN_CURLY_CLOSE) {
            NextToken();
            out = JSONValue(object);
            return true;
        }
        std::string key;
        if (!ParseString(key)) return false;
        if (NextToken() != JSONObject::TOKEN_COLON) return false;
        JSONValue value;
        if (!ParseValue(value, depth)) return false;
        // A null member is read but not stored: {"a":null} gives an object without a.
        if (value.isNone()) {
            engine::Log::Error("JSONObject ParseObject unknown type for array.put()");
            continue;
        }
        object->put(key, std::move(value));
    }
}

bool JSONParser::ParseArray(JSONValue& out, int depth) {
    if (depth > kMaxDepth) return false;
    NextToken();  // [
    auto array = std::make_shared<JSONArray>();
    while (true) {
        int token = LookAhead();
        if (token == JSONObject::TOKEN_NONE) return false;
        if (token == JSONObject::TOKEN_COMMA) {
            NextToken();
            continue;
        }
        if (token == JSONObject::TOKEN_SQUARED_CLOSE) {
            NextToken();
            out = JSONValue(array);
            return true;
        }
        JSONValue value;
        if (!ParseValue(value, depth)) return false;
        // Dropping nulls shifts what follows: [1,null,2] becomes [1,2], with 2 at index 1.
        if (value.isNone()) {
            engine::Log::Error("JSONObject ParseArray unknown type for array.put()");
            continue;
        }
        array->put(std::move(value));
    }
}

// Leaves index_ alone, so ParseString can test a possible second escape and step over it only if
// it fits. Digits build up from the left: 00e9 gives 14 * 16 + 9 = 233.
bool JSONParser::ReadHex4(size_t at, char32_t& code) const {
    if (at + 4 > text_.size()) return false;
    code = 0;
    for (size_t k = at; k < at + 4; ++k) {
        char c = text_[k];
        int v;
        if (c >= '0' && c <= '9') v = c - '0';
        else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
        else return false;
        code = code * 16 + static_cast<char32_t>(v);
    }
    return true;
}

// Appends to out, so callers pass an empty string. On success the cursor is just past the closing
// mark; bytes without a backslash are copied unchanged.
bool JSONParser::ParseString(std::string& out) {
    SkipWhitespace();
    ++index_;  // the opening mark, taken as it is
    while (index_ < text_.size()) {
        char c = text_[index_++];
        if (c == '"') return true;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (index_ >= text_.size()) return false;
        char e = text_[index_++];
        switch (e) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                char32_t code;
                if (!ReadHex4(index_, code)) return false;
                index_ += 4;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    // A high surrogate counts only with the low one of its pair right after it.
                    char32_t low;
                    // The second escape takes six characters; checking the length first keeps the
                    // reads by index inside the text.
                    if (index_ + 6 <= text_.size() && text_[index_] == '\\' && text_[index_ + 1] == 'u' &&
                        ReadHex4(index_ + 2, low) && low >= 0xDC00 && low <= 0xDFFF) {
                        index_ += 6;
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    } else {
                        throw JSONException("JSONObject: unpaired surrogate in a text");
                    }
                } else if (code >= 0xDC00 && code <= 0xDFFF) {
                    throw JSONException("JSONObject: unpaired surrogate in a text");
                }
                KitText::AppendUtf8(out, code);
                break;
            }
            default: break;  // an unknown escape is dropped with its backslash
        }
    }
    return false;  // no closing mark
}

bool JSONParser::ParseNumber(JSONValue& out) {
    SkipWhitespace();
    size_t start = index_;
    // Takes the whole run of number characters first and judges it afterwards, so 1-2 is refused
    // as one piece rather than read as 1.
    while (index_ < text_.size() && std::string_view("0123456789+-.eE").find(text_[index_]) != std::string_view::npos)
        ++index_;
    std::string_view run = text_.substr(start, index_ - start);
    const char* first = run.data();
    const char* last = run.data() + run.size();

    int64_t whole;
    // Whole numbers are tried first to keep all 64 bits exact. 1.5 and 1e3 stop before the end of
    // the run and 9223372036854775808 is out of range, so these fall through to the double below.
    auto [ip, iec] = std::from_chars(first, last, whole);
    if (iec == std::errc() && ip == last) {
        out = JSONValue(whole);
        return true;
    }
    double d;
    auto [dp, dec] = std::from_chars(first, last, d);
    if (dec == std::errc() && dp == last) {
        out = JSONValue(d);
        return true;
    }
    // Neither form used up the run, or the value lies beyond a double, as with 1e999.
    return false;
}

}  // namespace aak
