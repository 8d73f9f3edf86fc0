/*
 * Pins down the exact text and the error behaviour of the JSON classes. JSONObject and JSONArray
 * are parsed from text, read through strict get and lenient opt methods, changed and written back;
 * JSONStringer is the streaming writer whose compact style also appears wherever an array is
 * written. Errors take two routes that callers must keep apart: broken text and failed casts are
 * logged and give empty or neutral results, while a wrong top-level type, a lone surrogate, an
 * overflow or bad nesting throws. Tests that check logs keep a harness alive and clear the logs
 * between steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "engine/testing/TestHarness.h"
#include "game/kit/json/JSONArray.h"
#include "game/kit/json/JSONException.h"
#include "game/kit/json/JSONObject.h"
#include "game/kit/json/JSONStringer.h"
#include "game/kit/json/TextUtils.h"

using namespace aak;
using engine::LogLevel;

namespace {

// Builds depth opening brackets followed by as many closing ones, an array text nested exactly
// that deep.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(JSONObjectWrite, OneLineWithColonSpaceAndBareCommas) {
    JSONObject request(JSONObject::StringMap{{"state", "login"}, {"token", "t0"}, {"bundleId", "com.x"}});
    // Members come out in the order they were put in, with a blank after each colon and none after
    // a comma.
    EXPECT_EQ(request.toString(), R"({"state": "login","token": "t0","bundleId": "com.x"})");

    JSONObject kinds;
    kinds.put("text", std::string("q\"b\\t\tc\x01/\xE6\xBC\xA2"))
        .put("yes", true)
        .put("small", int32_t{-7})
        .put("big", int64_t{1700000000000})
        .put("none", JSONValue());
    JSONObject inner;
    inner.put("k", int32_t{1});
    kinds.put("inner", inner);
    JSONArray list;
    // An array is written in the stringer's style even inside an object. That is why the slash in
    // this "a/b" comes out escaped, while the one in the member "text" does not.
    list.put(int32_t{1}).put("a/b");
    kinds.put("list", list);
    kinds.put("small", int32_t{8});  // replaced in place
    EXPECT_EQ(kinds.toString(),
              "{\"text\": \"q\\\"b\\\\t\\tc\\u0001/\xE6\xBC\xA2\",\"yes\": true,\"small\": 8,"
              "\"big\": 1700000000000,\"none\": null,\"inner\": {\"k\": 1},\"list\": [1,\"a\\/b\"]}");
    EXPECT_EQ(JSONObject().toString(), "{}");
}

// The object and the stringer escape every control character up to U+001F; from U+0020 on a
// character is written as it is. Only the stringer escapes '/'.
TEST(JSONObjectWrite, QuotingOfControlCharactersEndsAtU001F) {
    struct Case {
        std::string plain, byObject, byStringer;
    };
    // The zero byte needs the count constructor, because a literal would end at it and give an
    // empty text. U+001F is the last escaped control character; the blank after it and U+007F are
    // written as they are.
    const Case cases[] = {
        {std::string(1, '\0'), "\\u0000", "\\u0000"},
        {"\x01", "\\u0001", "\\u0001"},
        {"\b\t\n\f\r", "\\b\\t\\n\\f\\r", "\\b\\t\\n\\f\\r"},
        {"\x0b", "\\u000b", "\\u000b"},
        {"\x1e", "\\u001e", "\\u001e"},
        {"\x1f", "\\u001f", "\\u001f"},
        {" ", " ", " "},
        {"~\x7f", "~\x7f", "~\x7f"},
        {"\"\\", "\\\"\\\\", "\\\"\\\\"},
        {"/", "/", "\\/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byObject);
        JSONObject o;
        o.put("v", c.plain);
        EXPECT_EQ(o.toString(), "{\"v\": \"" + c.byObject + "\"}");
        // Whatever escape was chosen, parsing the written text must give back the original, the
        // zero byte included.
        EXPECT_EQ(JSONObject(o.toString()).getString("v"), c.plain);
        JSONStringer s;
        s.array().value(c.plain).endArray();
        EXPECT_EQ(s.toString().value_or("<none>"), "[\"" + c.byStringer + "\"]");
    }
}

TEST(JSONObjectParse, ValuesKindsAndLeniency) {
    engine::TestHarness h;
    // Packs the tolerated oddities into one text: commas with nothing between them, a comma after
    // the last member, a repeated name and words after the closing brace.
    JSONObject o(R"( {,"i": 1, "d": 1.0,, "e": 1e2, "neg": -3, "t": true, "f": false, "s": "x", "n": null,
                     "o": {"a": [1, , 2]}, "i": 2 ,} trailing text)");
    // Names keep the place of their first appearance, so "i" stays first although its value comes
    // from the end. The null member "n" is not stored.
    EXPECT_EQ(JSONObject::getNames(o), (std::vector<std::string>{"i", "d", "e", "neg", "t", "f", "s", "o"}));
    EXPECT_EQ(o.get("i").kind(), JSONValue::Kind::Int64);
    EXPECT_EQ(o.getLong("i"), 2);  // a repeated key replaces the value in its place
    // The spelling decides the kind: a point or an exponent makes a Double, even where the value
    // is whole, as in 1.0 and 1e2.
    EXPECT_EQ(o.get("d").kind(), JSONValue::Kind::Double);
    EXPECT_EQ(o.get("e").kind(), JSONValue::Kind::Double);
    EXPECT_EQ(o.optInt("d"), 1);
    EXPECT_EQ(o.optInt("e"), 100);
    EXPECT_EQ(o.optInt("neg"), -3);
    EXPECT_TRUE(o.getBoolean("t"));
    EXPECT_FALSE(o.optBoolean("f", true));
    // The gap between the commas is logged and skipped, so the array has two elements, not three.
    EXPECT_EQ(o.getJSONObject("o").getJSONArray("a").length(), 2);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject ParseObject unknown type for array.put()"));
    EXPECT_FALSE(o.has("n"));
    // isNull cannot tell a null member from one that was never there; both give true.
    EXPECT_TRUE(o.isNull("n"));

    h.ClearLogs();
    // An empty text is a regular way to get an empty object and must not log an error.
    EXPECT_EQ(JSONObject("").length(), 0);
    EXPECT_EQ(h.CountLogs(LogLevel::Error), 0);
}

TEST(JSONObjectParse, TextEscapes) {
    struct Case {
        const char* json;
        const char* expected;
    } cases[] = {
        {R"({"s": "\u0041"})", "A"},
        {R"({"s": "\"\\\/\b\f\n\r\t"})", "\"\\/\b\f\n\r\t"},
        {R"({"s": "a\qb"})", "ab"},                                    // unknown escape dropped
        {R"({"s": "\ud83d\ude00!"})", "\xF0\x9F\x98\x80!"},            // a pair is one character
        {R"({"s": "\uD83D\uDE00"})", "\xF0\x9F\x98\x80"},
        {R"({"s": "\u6f22"})", "\xE6\xBC\xA2"},
    };
    // The pair D83D DE00 combines to 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, which is four bytes
    // in UTF-8. Writing each half on its own would give invalid UTF-8.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(JSONObject(c.json).getString("s"), c.expected);
    }
    // A lone surrogate is refused.
    for (const char* lone : {R"({"s": "\ud83d"})", R"({"s": "\ude00x"})", R"({"s": "\ud83d\u0041"})"}) {
        SCOPED_TRACE(lone);
        EXPECT_THROW(JSONObject{lone}, JSONException);
    }
    // Texts written by the object come back unchanged.
    std::string tricky = "quote\" back\\slash\ttab\nline \x01 /";
    JSONObject written;
    written.put("v", tricky);
    EXPECT_EQ(JSONObject(written.toString()).getString("v"), tricky);
}

TEST(JSONObjectParse, MalformedAndHostileTextGivesAnEmptyObject) {
    engine::TestHarness h;
    // Broken in different places: unclosed, without a colon, with a cut-off word, a bad number or
    // a bad escape. Members read before the error are dropped too, so the object is empty and not
    // half filled.
    const char* cases[] = {
        "{", R"({"a" 1})", R"({"a": tru})", R"({"a": "open)", R"({"a": 1-2})", R"({"a": "\u12"})",
        R"({"a": "\uzzzz"})", R"({"a": })", "null", "nonsense", R"({"a": 1)", R"({"a": +5})", R"({"a": .5})",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        // Cleared for each text, so an error logged for an earlier one cannot satisfy the check.
        h.ClearLogs();
        JSONObject o(text);
        EXPECT_EQ(o.length(), 0);
        EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject JSONObject() failed at index "));
    }
    h.ClearLogs();
    EXPECT_EQ(JSONObject("{").length(), 0);
    // The index is where reading stopped, here just past the single brace.
    EXPECT_TRUE(h.HasLog("JSONObject JSONObject() failed at index 1"));

    // Nesting is bounded: 63 arrays inside the object parse, 64 do not, and a very deep text
    // neither exhausts the stack nor parses.
    EXPECT_EQ(JSONObject("{\"a\": " + Nested(63) + "}").length(), 1);
    // The object counts as a level itself: 1 + 63 = 64 is the deepest text accepted, and 1 + 64 is
    // refused.
    EXPECT_EQ(JSONObject("{\"a\": " + Nested(64) + "}").length(), 0);
    EXPECT_EQ(JSONObject("{\"a\": " + std::string(200000, '[') + "}").length(), 0);
    // Size is bounded too.
    h.ClearLogs();
    // 2u << 20 is 2097152 characters, refused for its length although the text is well formed.
    EXPECT_EQ(JSONObject("{\"a\": \"" + std::string(2u << 20, 'x') + "\"}").length(), 0);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "too long"));

    // A top level that is not an object is an error for the caller.
    for (const char* text : {"[1, 2]", "\"text\"", "5", "true"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(JSONObject{text}, JSONException);
    }
}

TEST(JSONObjectNumbers, ConversionsRoundHalvesToEvenAndRefuseOverflow) {
    // The numbers sit at the borders: halves for the rounding, a value above the 32-bit limit of
    // 2147483647, the largest 64-bit integer and the one after it.
    JSONObject o(R"({"a": 3.5, "b": 2.5, "c": -2.5, "d": 2.4, "big": 3000000000, "max": 9223372036854775807,
                     "over": 9223372036854775808, "s": "7"})");
    // Halves go to the even neighbour: 3.5 becomes 4 and 2.5 becomes 2, where plain rounding up
    // would give 3.
    EXPECT_EQ(o.optInt("a"), 4);
    EXPECT_EQ(o.optInt("b"), 2);
    EXPECT_EQ(o.optInt("c"), -2);
    EXPECT_EQ(o.getInt("d"), 2);
    // A value that does not fit throws, even from the opt method; the default is used only for
    // missing or unsuitable members.
    EXPECT_THROW(o.optInt("big"), std::overflow_error);
    EXPECT_THROW(o.getInt("big"), std::overflow_error);
    EXPECT_EQ(o.optLong("big"), 3000000000);
    EXPECT_EQ(o.get("max").kind(), JSONValue::Kind::Int64);
    // One above the 64-bit maximum is still read, but as a Double. Asking for it as a long then
    // overflows and throws.
    EXPECT_EQ(o.get("over").kind(), JSONValue::Kind::Double);
    EXPECT_THROW(o.optLong("over"), std::overflow_error);
    EXPECT_EQ(o.optInt("s", -1), -1);  // a text is not a number
    EXPECT_EQ(o.optString("a"), "3.5");
    // A missing double gives NaN by default, which equals nothing, itself included, so it has to
    // be tested with isnan.
    EXPECT_TRUE(std::isnan(o.optDouble("missing")));

    EXPECT_EQ(JSONObject::numberToString(-0.0), "-0");
    EXPECT_EQ(JSONObject::numberToString(0.5), "0.5");
    EXPECT_EQ(JSONObject::numberToString(uint64_t{18446744073709551615u}), "18446744073709551615");
    // Caught by hand because the wording is part of the check. FAIL covers the case in which
    // nothing is thrown.
    try {
        JSONObject::numberToString(std::nan(""));
        FAIL();
    } catch (const JSONException& e) {
        EXPECT_EQ(std::string(e.what()), "Forbidden numeric value: NaN");
    }
    EXPECT_THROW(JSONObject::numberToString(INFINITY), JSONException);
}

TEST(JSONObjectAccess, MisuseLogsAndGivesNeutralResults) {
    engine::TestHarness h;
    JSONObject o(R"({"s": "text", "n": 4, "o": {"x": 1}})");
    EXPECT_TRUE(o.get("missing").isNone());
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject: TryGetValue() failed with key missing"));
    EXPECT_EQ(o.getInt("s"), 0);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject: getInt() failed cast with key s"));
    EXPECT_FALSE(o.getBoolean("n"));
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject: getBoolean() failed cast with key n"));
    EXPECT_EQ(o.getJSONObject("s").length(), 0);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject: getJSONObject() failed cast with key s"));
    // getString converts a number to text, whereas getInt does not read a number out of a text.
    EXPECT_EQ(o.getString("n"), "4");
    EXPECT_EQ(o.getString("missing"), "");
    // opt answers a missing name with a placeholder and no failure value, which differs from the
    // none that get returns.
    EXPECT_TRUE(o.opt("missing").isPlaceholder());
    EXPECT_EQ(o.optJSONObject("missing").length(), 0);  // never none
    EXPECT_EQ(o.optString("missing", "d"), "d");

    // An object taken out is the member itself.
    o.getJSONObject("o").put("y", int32_t{2});
    EXPECT_EQ(o.getJSONObject("o").length(), 2);
    // A copy is not.
    JSONObject copy(o);
    copy.put("s", "changed");
    EXPECT_EQ(o.getString("s"), "text");

    // Adds one to an existing number, so 4 becomes 5, and creates a missing member as an Int32. A
    // text member is left alone and the failure is logged.
    o.increment("n").increment("fresh");
    EXPECT_EQ(o.getLong("n"), 5);
    EXPECT_EQ(o.get("fresh").kind(), JSONValue::Kind::Int32);
    o.increment("s");
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject: increment failed cast with key s"));

    // putOnce leaves an existing value in place, and putOpt skips a none value. Plain put differs:
    // it would store the value and write it as null.
    o.putOnce("s", "again").putOnce("", "x").putOpt("none", JSONValue());
    EXPECT_EQ(o.getString("s"), "text");
    EXPECT_FALSE(o.has("none"));
    EXPECT_EQ(o.remove("s").ToText(), "text");
    EXPECT_FALSE(o.has("s"));
}

// Replacing one escape after another over the whole text would go wrong: in back\\n the second
// backslash and the n would be taken for a line break. Reading left to right uses up the two
// backslashes first and leaves the letter n.
TEST(JSONObjectQuote, UnquoteDecodesInOnePass) {
    struct Case {
        std::string quoted, plain;
    } cases[] = {
        {"a\\\"b", "a\"b"},
        {"line\\nnext", "line\nnext"},
        {"back\\\\slash", "back\\slash"},
        {"back\\\\n", "back\\n"},  // an escaped backslash, then the letter n
        {"\\\\\\n", "\\\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quoted);
        EXPECT_EQ(JSONObject::unquote(c.quoted), c.plain);
        EXPECT_EQ(JSONObject::quote(c.plain), c.quoted);
    }
}

TEST(JSONStringerTest, WritesArraysAndRefusesBadNesting) {
    JSONStringer s;
    s.array().value(std::string("\x01")).value("a/b").value(int32_t{3}).value(true).value(JSONValue()).endArray();
    // The stringer puts no blank after commas, escapes the slash and writes a none value as null.
    EXPECT_EQ(s.toString(), R"(["\u0001","a\/b",3,true,null])");

    JSONStringer indented(2);
    indented.object().key("a").array().value(int32_t{1}).endArray().key("b").object().endObject().endObject();
    // With an indent of 2 each level moves two blanks to the right, but an empty object stays on
    // one line as {}.
    EXPECT_EQ(indented.toString(), "{\n  \"a\": [\n    1\n  ],\n  \"b\": {}\n}");

    JSONObject member;
    member.put("k", "v");
    JSONArray list;
    list.put(member);
    // Inside an array the object is written by the stringer, so the blank that its own toString
    // puts after the colon is missing.
    EXPECT_EQ(list.toString(), R"([{"k":"v"}])");

    // A stringer that has written nothing gives no text at all, not an empty one.
    EXPECT_FALSE(JSONStringer().toString().has_value());
    // Runs one misuse and returns the exception's text, or "no error" if none came, so the checks
    // below compare messages and not just the fact of a throw.
    auto message = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const JSONException& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // In order: closing with nothing open, a value outside a container, a name inside an array, a
    // value without a name in an object, the wrong closing call and a second root after the first
    // was closed.
    EXPECT_EQ(message([] { JSONStringer().endObject(); }), "Nesting problem");
    EXPECT_EQ(message([] { JSONStringer().value(int32_t{1}); }), "Nesting problem");
    EXPECT_EQ(message([] { JSONStringer().array().key("k"); }), "Nesting problem");
    EXPECT_EQ(message([] { JSONStringer().object().value(true); }), "Nesting problem");
    EXPECT_EQ(message([] { JSONStringer().array().endObject(); }), "Nesting problem");
    EXPECT_EQ(message([] { JSONStringer().array().endArray().array(); }), "Nesting problem: multiple top-level roots");
    // The cast gives the null a type, so the overload for C strings is called.
    EXPECT_EQ(message([] { JSONStringer().object().key(static_cast<const char*>(nullptr)); }), "Names must be non-null");
    EXPECT_EQ(message([] { JSONStringer().array().value(std::nan("")); }), "Forbidden numeric value: NaN");

    JSONArray bad;
    bad.put(std::nan(""));
    // The array's toString turns the forbidden number into a missing result, while the stringer
    // above throws for the same value.
    EXPECT_FALSE(bad.toString().has_value());
}

TEST(TextUtilsTest, MissingAndEmptyTexts) {
    EXPECT_TRUE(TextUtils::isEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(TextUtils::isEmpty(std::nullopt));
    EXPECT_TRUE(TextUtils::isEmpty(""));
    EXPECT_TRUE(TextUtils::isEmpty(std::string()));
    EXPECT_FALSE(TextUtils::isEmpty("x"));
    // A blank is a character, so a text of blanks is not empty; nothing is trimmed.
    EXPECT_FALSE(TextUtils::isEmpty(std::string(" ")));
}

TEST(JSONArrayTest, ParsesAndAccessesByPosition) {
    engine::TestHarness h;
    JSONArray a(R"([1, "two", null, true, {"k": 2}, [3]])");
    // The null element is logged and left out, so later elements move down by one: true is found
    // at 2 and the object at 3.
    EXPECT_EQ(a.length(), 5);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONObject ParseArray unknown type for array.put()"));
    EXPECT_EQ(a.getInt(0), 1);
    EXPECT_EQ(a.getString(1), "two");
    EXPECT_TRUE(a.getBoolean(2));
    EXPECT_EQ(a.getJSONObject(3).getInt("k"), 2);
    EXPECT_EQ(a.getJSONArray(4).getInt(0), 3);
    EXPECT_TRUE(a.get(9).isNone());
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONArray get(): index 9 out of range 5"));
    EXPECT_EQ(a.getInt(1), 0);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONArray getInt() failed cast with index 1"));
    EXPECT_TRUE(a.opt(9).isPlaceholder());
    EXPECT_EQ(a.optString(9, "d"), "d");
    // The two ends differ: a position past the end is logged and gives none, while a negative one
    // throws.
    EXPECT_THROW(a.get(-1), std::out_of_range);
    EXPECT_THROW(a.put(-1, int32_t{0}), std::out_of_range);

    // Position 50 lies far past the end, and the value must still become the last element.
    // Removing position 0 moves "second" to the front.
    a.put(1, "second").put(50, "last").remove(0);
    EXPECT_EQ(a.getString(0), "second");
    EXPECT_EQ(a.getString(a.length() - 1), "last");

    h.ClearLogs();
    EXPECT_EQ(JSONArray("{}").length(), 0);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "JSONArray constructor ParseArray failed"));
    EXPECT_EQ(JSONArray("").length(), 0);
    // One hundred levels exceed the nesting bound, so the result is empty, as it is for the wrong
    // kind of text above.
    EXPECT_EQ(JSONArray(Nested(100)).length(), 0);
}

}  // namespace
