/*
 * Holds a fast JSON reader to the nlohmann library's own parser, which serves as the reference for
 * every text tried. Each text is parsed both ways into the same tree type, and whatever the fast
 * reader accepts must be valid and give an identical tree. The texts are the shipped assets, a
 * table of edge cases and randomly damaged asset text. A last test goes through the public parse
 * call, where declined text must still give the library's result or error message.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Files.h"
#include "engine/core/JsonReader.h"
#include "engine/core/JsonUtility.h"

using namespace engine;

namespace {

// Same value types (signed, unsigned and floating numbers apart), same bits, same key order.
template <typename J>
bool SameTree(const J& a, const J& b) {
    // Needed because the library's == compares numbers across types: an integer 1 equals a double
    // 1.0, so a number read as the wrong type would pass unseen.
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case J::value_t::object: {
            if (a.size() != b.size()) return false;
            // Both iterators advance together, so a key at a different position counts as a
            // difference. Equal sizes, checked above, keep y from running past its end.
            for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y)
                if (x.key() != y.key() || !SameTree(*x, *y)) return false;
            return true;
        }
        case J::value_t::array:
            if (a.size() != b.size()) return false;
            for (size_t i = 0; i < a.size(); ++i)
                if (!SameTree(a[i], b[i])) return false;
            return true;
        case J::value_t::number_float: {
            double x = a.template get<double>(), y = b.template get<double>();
            // Comparing bits tells -0.0 from 0.0, which == would call equal, and catches a
            // rounding error in the last digit.
            return std::memcmp(&x, &y, sizeof x) == 0;
        }
        default: return a == b;
    }
}

// The quick reader either declines or reads exactly what the library reads; it never takes text
// the library refuses. Answers whether it read the text.
template <typename J>
bool Agrees(const std::string& text) {
    J quick;
    const bool read = JsonReader::TryParse(text, quick);
    J library;
    bool valid = true;
    try {
        library = J::parse(text);
    } catch (const std::exception&) {
        valid = false;
    }
    // A decline isn't a failure here; callers that require the text to be taken, or refused, check
    // the returned value.
    if (read) {
        EXPECT_TRUE(valid) << "took text the library refuses: " << text;
        if (valid) {
            EXPECT_TRUE(SameTree(quick, library)) << "read differently: " << text;
        }
    }
    return read;
}

// Files that can't be read are left out. Directory order is unspecified, so an index into the
// result may mean another file on another machine.
std::vector<std::string> AssetTexts() {
    std::vector<std::string> out;
    for (auto& entry : std::filesystem::recursive_directory_iterator(QP_DEFAULT_ASSETS_DIR)) {
        if (entry.path().extension() != ".json") continue;
        if (auto text = Files::ReadText(entry.path().string())) out.push_back(*text);
    }
    return out;
}

}  // namespace

TEST(EngineJsonReader, ReadsEveryAssetAsTheLibraryDoes) {
    auto texts = AssetTexts();
    // Keeps the loop from passing on an empty or nearly empty asset folder.
    ASSERT_GT(texts.size(), 100u);
    for (const auto& text : texts) {
        // The byte order mark goes first because the quick reader declines text that starts with
        // one.
        EXPECT_TRUE(Agrees<Json>(std::string(JsonUtility::StripBom(text)))) << text.substr(0, 80);
        EXPECT_TRUE(Agrees<nlohmann::json>(std::string(JsonUtility::StripBom(text)))) << text.substr(0, 80);
    }
}

TEST(EngineJsonReader, EdgeCasesAreReadAlikeOrLeftToTheLibrary) {
    // Both depths are valid once closed: 150 levels must be taken, while 300 must be left to the
    // library.
    const std::string deep(150, '[');
    const std::string tooDeep(300, '[');
    struct Case {
        std::string text;
        bool quick;  // the quick reader takes it
    };
    const Case cases[] = {
        {R"({"a" : [1, -2, 2.5, true, false, null, "x"], "b": {}})", true},
        {R"({"a":1,"b":2,"a":3})", true},  // the repeated key keeps its place, takes the last value
        {R"({"k":{"x":[1]},"l":2,"k":{"y":{"z":3}},"l":[4],"m":5})", true},
        {"-0", true},
        {"0", true},
        {"[999999999999999999, -999999999999999999, 9223372036854775807, -9223372036854775808, 1000000000000000000]", true},
        {"18446744073709551615", true},
        {"18446744073709551616", true},   // past 64 bits: a double
        {"-9223372036854775809", true},   // past 64 bits: a double
        {"1.5e-3", true},
        {"1E+2", true},
        {" \t\r\n[ ] ", true},
        {"\"caf\xC3\xA9 \xE5\xAE\x9F \xF0\x9F\x8D\xB2\"", true},
        {R"("a\"b\\c\/d\b\f\n\r\t")", true},
        {deep + std::string(150, ']'), true},
        {tooDeep + std::string(300, ']'), false},
        {R"("\u00e9")", false},
        {R"("\ud83c\udf72")", false},
        {"\xEF\xBB\xBF{}", false},
        {"", false},
        {" ", false},
        {"[1,]", false},
        {"{,}", false},
        {"{\"a\"}", false},
        {"{1:2}", false},
        {"[1 2]", false},
        {"01", false},
        {"1.", false},
        {".5", false},
        {"1e", false},
        {"1e+", false},
        {"-", false},
        {"-a", false},
        {"+1", false},
        {"1e999", false},
        {"tru", false},
        {"true false", false},
        {"nul", false},
        {"\"abc", false},
        {"\"a\tb\"", false},
        {R"("\x")", false},
        {"\"\xC0\xAF\"", false},          // overlong
        {"\"\xED\xA0\x80\"", false},      // a surrogate
        {"\"\xF4\x90\x80\x80\"", false},  // past U+10FFFF
        {"\"\xE3\x81\"", false},          // cut short
        {"\"\x80\"", false},
        {std::string("[1]\0", 4), false},
        {"/*c*/{}", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Agrees<Json>(c.text), c.quick) << c.text;
        EXPECT_EQ(Agrees<nlohmann::json>(c.text), c.quick) << c.text;
    }
    Json repeated;
    // Pins the actual result for a repeated key, since agreement alone would only show that both
    // readers do the same.
    ASSERT_TRUE(JsonReader::TryParse(R"({"a":1,"b":2,"a":3})", repeated));
    EXPECT_EQ(repeated.dump(), R"({"a":3,"b":2})");
}

TEST(EngineJsonReader, DamagedTextIsNeverReadOtherwiseThanByTheLibrary) {
    auto texts = AssetTexts();
    std::mt19937 random(20261227);
    // Mixes structural characters, pieces of numbers and literals, control characters and stray
    // UTF-8 bytes, so edits tend to land near valid JSON.
    const std::string alphabet = "{}[]\",:\\ -+.eE019tfnu\t\n\x01\x7F\x80\xBF\xC3\xE3\xED\xF0\xF4\xFF";
    int read = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text(texts[random() % texts.size()].substr(0, 400));
        const int edits = 1 + static_cast<int>(random() % 3);
        // An erase can take the last bytes, and an empty text would make the modulo below divide
        // by zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = random() % text.size();
            switch (random() % 3) {
                case 0: text[at] = alphabet[random() % alphabet.size()]; break;
                case 1: text.erase(at, 1 + random() % 4); break;
                default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
            }
        }
        // Cut texts mostly end inside a value; close some so that whole documents come out too.
        if (random() % 2) text = "[" + text.substr(0, random() % (text.size() + 1)) + "]";
        if (Agrees<Json>(text)) ++read;
        Agrees<nlohmann::json>(text);
    }
    // Without one accepted text, the comparison of trees would never have run.
    EXPECT_GT(read, 0);
}

TEST(EngineJsonUtility, ParseKeepsTheLibraryMessagesForWhatTheQuickReaderDeclines) {
    Json out = Json::array({1});
    std::string error;
    EXPECT_FALSE(JsonUtility::Parse("{\"a\":", out, &error));
    EXPECT_NE(error.find("parse error"), std::string::npos) << error;
    EXPECT_EQ(out.dump(), "[1]");  // untouched on failure
    // The mark and the escape are each declined by the quick reader, so success here shows the
    // fallback; U+00E9 comes out as the two bytes C3 A9.
    ASSERT_TRUE(JsonUtility::Parse("\xEF\xBB\xBF{\"s\":\"\\u00e9\"}", out, &error));
    EXPECT_EQ(out["s"].get<std::string>(), "\xC3\xA9");
    ASSERT_TRUE(JsonUtility::Parse("[2]", out));
    EXPECT_EQ(out.dump(), "[2]");
}
