/*
 * Checks how story scripts are named, read and, when bad, reported. GetStoryActions normally reads
 * the resource of an area and story number, but takes the text in loadText instead when isFileLoad
 * is set; both are static, and one load uses them up, so a test sets them again before each load.
 * The later part treats the JSON library's own parser as the reference: ExpectSameReading runs one
 * text through both readers and compares success, error text and actions. It gets the shipped
 * scripts first, then copies damaged by a repeatable random sequence.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "engine/core/Resources.h"
#include "engine/testing/TestHarness.h"
#include "game/story/script/StoryActionJSON.h"
#include "game/story/script/StoryData.h"
#include "game/story/talk/TalkSet.h"

using CID = Constants::CharacterID;

// The story number is dropped for area 0, so story 3 still gives Story0; areas 3 and 8 append it
// after a hyphen.
TEST(StoryScript, AssetNamesFollowAreaAndStoryNumber) {
    EXPECT_EQ(StoryData::StoryAssetName(0, 3), "Story/Story0");
    EXPECT_EQ(StoryData::StoryAssetName(3, 2), "Story/Story3-2");
    EXPECT_EQ(StoryData::StoryAssetName(8, 4), "Story/Story8-4");
}

TEST(StoryScript, TheShippedStubOfAreaZeroLoadsWhateverTheStoryNumber) {
    engine::TestHarness h;
    auto a = StoryData::GetStoryActions(0, 1);
    auto b = StoryData::GetStoryActions(0, 4);
    // Without this, two failed loads would both be empty and pass the size comparison.
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
}

TEST(StoryScript, ActionsKeepFileOrderAndMissingKeysTakeDefaults) {
    std::vector<StoryAction> actions;
    ASSERT_TRUE(StoryData::ParseStory(R"({"inputData":[
        {"TalkNo":1,"Talk":"a\nb","TalkChara":769,"FacePattern":7,"Animation":8,"AnimChara":2562,"Loop":100,
         "MoveTo":3,"MoveToX":7,"MoveToY":2,"MoveTime":1.5,"ScreenEffect":1,"ScreenEffectTime":2,"BGMName":"relax"},
        {"TalkNo":0}]})",
                                      actions));
    ASSERT_EQ(actions.size(), 2u);
    const StoryAction& a = actions[0];
    EXPECT_EQ(a.TalkNo, 1);
    // The raw literal above holds a backslash and an n, so the real line break expected here shows
    // that the reader decodes JSON escapes.
    EXPECT_EQ(a.Talk, "a\nb");
    EXPECT_EQ(a.TalkChara, CID::Maou);
    EXPECT_EQ(a.FacePattern, CharacterIcon::FACE::Smile);
    EXPECT_EQ(a.Animation, Constants::AnimationPattern::Wait1);
    EXPECT_EQ(a.AnimChara, CID::Elf);
    EXPECT_EQ(a.Loop, 100);
    EXPECT_FLOAT_EQ(a.MoveTo, 3);
    EXPECT_FLOAT_EQ(a.MoveToX, 7);
    EXPECT_EQ(a.MoveToY, 2);
    EXPECT_EQ(a.ScreenEffect, Constants::ScreenEffectType::BlackOut);
    EXPECT_EQ(a.BGMName, "relax");
    // This action has TalkNo alone, so the other values checked here must be defaults; nothing may
    // carry over from the action before it.
    const StoryAction& d = actions[1];
    EXPECT_EQ(d.TalkNo, 0);
    EXPECT_TRUE(d.Talk.empty());
    EXPECT_EQ(d.AnimChara, CID::None);
    EXPECT_EQ(d.ScreenEffect, Constants::ScreenEffectType::None);
    EXPECT_FLOAT_EQ(d.MoveTime, 0);
}

TEST(StoryScript, BubbleKindsAndSizesCompareExactly) {
    const std::pair<const char*, uint8_t> kinds[] = {
        {"ふわふわ", 1}, {"トゲトゲ", 2}, {"ナレーション", 3}, {"", 0}, {"ふわふわ ", 0}, {"normal", 0},
    };
    // An unknown text gives 0, the same as no text. The fifth row is a known word plus a trailing
    // space: it must give 0 too, so the text may not be trimmed before it is compared.
    for (const auto& [text, kind] : kinds) {
        StoryAction a;
        a.Fukidashi = text;
        EXPECT_EQ(a.GetFukidashi(), kind) << text;
    }
    EXPECT_EQ(TalkSet::FontSizeOf("小"), 29);
    EXPECT_EQ(TalkSet::FontSizeOf("大"), 50);
    EXPECT_EQ(TalkSet::FontSizeOf(""), 36);
    EXPECT_EQ(TalkSet::FontSizeOf("中"), 36);
}

// Bad input: the story still plays, as an empty one, and the log names the script.
TEST(StoryScript, AMissingOrUnreadableScriptIsLoggedByNameAndIsEmpty) {
    engine::TestHarness h;
    EXPECT_TRUE(StoryData::GetStoryActions(9, 1).empty());
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "\"Story/Story9-1\" is missing"));
    // Numbers beyond their field, kinds included (5e21 as a character was an undefined conversion).
    const char* broken[] = {"{\"inputData\":[{\"TalkNo\":300}]}", "[1,2]", "{\"inputData\":[", "",
                            "{\"inputData\":[{\"AnimChara\":5.15922e+21}]}", "{\"inputData\":[{\"TalkChara\":4294967553}]}",
                            "{\"inputData\":[{\"ScreenEffect\":-1}]}"};
    // 4294967553 is 2^32 + 257, so cutting it to 32 bits would quietly leave 257. Such a number
    // has to fail the whole script instead of becoming some other value.
    for (const char* text : broken) {
        // Each text must cause its own error; a line left from the round before would satisfy the
        // check below.
        h.ClearLogs();
        // The flag, not the text, selects the override, so the empty string in the list is also
        // read as a script and fails like the others.
        StoryData::isFileLoad = true;
        StoryData::loadText = text;
        EXPECT_TRUE(StoryData::GetStoryActions(2, 3).empty()) << text;
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "\"Story/Story2-3\" cannot be read")) << text;
    }
}

TEST(StoryScript, TheDeveloperOverrideIsUsedOnceThenCleared) {
    engine::TestHarness h;
    StoryData::isFileLoad = true;
    StoryData::loadText = R"({"inputData":[{"TalkNo":0},{"TalkNo":1},{"TalkNo":2}]})";
    EXPECT_TRUE(StoryData::GetisFileLoad());
    EXPECT_EQ(StoryData::GetStoryActions(1, 1).size(), 3u);
    EXPECT_FALSE(StoryData::GetisFileLoad());
    EXPECT_TRUE(StoryData::loadText.empty());
    // This holds as long as the shipped Story1-1 does not have exactly three actions, the length
    // of the override.
    EXPECT_NE(StoryData::GetStoryActions(1, 1).size(), 3u);  // the shipped script again
}

namespace {

// What the library's own parser makes of a script: the reading ParseStory must match.
bool ParseWithLibrary(const std::string& text, std::vector<StoryAction>& out, std::string& error) {
    try {
        engine::Json j = engine::Json::parse(engine::JsonUtility::StripBom(text));
        StoryActionJSON record;
        j.get_to(record);
        out = std::move(record.inputData);
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        out.clear();
        return false;
    }
}

// Goes through to_json so that two lists can be compared as one string; a field that to_json does
// not write is not compared.
std::string Dump(const std::vector<StoryAction>& actions) {
    engine::Json all = engine::Json::array();
    for (const StoryAction& a : actions) {
        engine::Json j;
        to_json(j, a);
        all.push_back(j);
    }
    return all.dump();
}

void ExpectSameReading(const std::string& text) {
    std::vector<StoryAction> fast, slow;
    std::string fastError, slowError;
    const bool fastOk = StoryData::ParseStory(text, fast, &fastError);
    const bool slowOk = ParseWithLibrary(text, slow, slowError);
    // A failed ASSERT leaves this helper only, and the calling test goes on with its next text.
    ASSERT_EQ(fastOk, slowOk) << text;
    EXPECT_EQ(fastError, slowError) << text;
    EXPECT_EQ(Dump(fast), Dump(slow)) << text;
}

}  // namespace

// Scripts are read by the quick reader first: every shipped one, and random damaged ones, read
// exactly as the library's parser alone reads them (the same actions, the same fault named).
TEST(StoryScript, ScriptsReadAsTheLibraryReadsThem) {
    engine::TestHarness h;
    int found = 0;
    std::vector<std::string> texts;
    // These are 36 names, but area 0 gives the same one four times, so its script counts up to
    // four times in found. The check for more than 30 lets at most five loads fail.
    for (int area = 0; area <= 8; ++area)
        for (int story = 1; story <= 4; ++story)
            if (auto text = engine::Resources::LoadText(StoryData::StoryAssetName(area, story))) {
                ++found;
                texts.push_back(*text);
                ExpectSameReading(*text);
            }
    EXPECT_GT(found, 30);
    ASSERT_FALSE(texts.empty());
    // Damaged copies: bytes dropped, doubled or replaced by JSON's own punctuation and escapes.
    std::mt19937 rng(20261228);
    // 1e400 is beyond the range of a double, and the last piece is the first two bytes of a
    // three-byte UTF-8 character, so number range and broken text are tried as well as
    // punctuation.
    const std::string pieces[] = {"{", "}", "[", "]", ",", ":", "\"", "\\", "\\u00e9", "\\n", "-", "1e400", "300",
                                  "-1", "null", "true", "0.5", "\xEF\xBB\xBF", " ", "\"TalkNo\":", "\xE3\x81"};
    for (int round = 0; round < 400; ++round) {
        std::string text = texts[rng() % texts.size()];
        const int edits = 1 + static_cast<int>(rng() % 4);
        // Erasing can use up the text, and a remainder by a size of zero is undefined, so the
        // edits stop there.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const size_t at = rng() % text.size();
            switch (rng() % 3) {
                case 0: text.erase(at, 1 + rng() % 3); break;
                case 1: text.insert(at, text.substr(at, 1 + rng() % 8)); break;
                default: text.insert(at, pieces[rng() % std::size(pieces)]); break;
            }
        }
        ExpectSameReading(text);
    }
    ExpectSameReading("\xEF\xBB\xBF" + texts.front());  // a byte-order mark is dropped by both
}
