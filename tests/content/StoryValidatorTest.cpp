/*
 * Runs the story validator over the shipped story folder, over a folder of fixtures holding a
 * single script, and over single broken scripts read as text. Each check returns its problems as
 * plain strings, so the tests look for fragments of the wording, and a failing test prints the
 * whole list it got. The table at the end drives one parameterised test: each row pairs a fixture
 * with the script name it is checked under, because some rules depend on that name. Rewording a
 * problem in the validator therefore means changing the fragments here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/testing/TestHarness.h"
#include "story/StoryValidator.h"

namespace {

// Every entry starts with a line break and an indent, so the list begins below the text of the
// failed expectation; an empty list adds nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    return all;
}

// Taken from the path this source was compiled under, so the tests don't depend on the working
// directory, but the source tree must still be there when they run.
std::filesystem::path Fixtures() { return std::filesystem::path(__FILE__).parent_path() / "fixtures"; }

// Binary mode hands the validator the bytes as stored, with no line-end translation. A file that
// can't be opened gives an empty string, not an exception.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A plain, case-sensitive substring search: a fragment may leave out the script name in front or
// the details at the end, and one match anywhere in the list is enough.
bool Has(const std::vector<std::string>& problems, const std::string& fragment) {
    for (const auto& p : problems)
        if (p.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(StoryValidator, EveryShippedScriptKeepsEveryRule) {
    engine::TestHarness h;
    const auto problems = StoryValidator().CheckFolder(engine::Resources::AssetPath("Resources/Story"));
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Joined(problems);
    // The count is pinned because an empty problem list alone would not show that a name had
    // dropped out of the list. Adding or removing a script changes this number and the one in the
    // next test.
    EXPECT_EQ(StoryValidator::ScriptNames().size(), 33u);
}

TEST(StoryValidator, AMissingScriptIsReported) {
    engine::TestHarness h;
    const auto problems = StoryValidator().CheckFolder((Fixtures() / "story_folder").string());
    EXPECT_TRUE(Has(problems, "Story1-2: present: the script is missing")) << Joined(problems);
    EXPECT_TRUE(Has(problems, "Story8-4: present: the script is missing"));
    EXPECT_FALSE(Has(problems, "Story1-1:")) << "the one script there keeps every rule";
    // 33 script names less the one in the folder makes 32, one problem for each missing script.
    // The exact count also rules out a problem inside a talk of Story1-1, which would start with
    // "Story1-1 talk" and so lack the colon searched for above.
    EXPECT_EQ(problems.size(), 32u);
}

// One broken script per rule, checked under a script name; each problem must be reported with
// its script, talk and rule, and nothing may be blamed that is right.
struct BrokenScript {
    // File name below fixtures/story, without the .json ending.
    const char* fixture;
    // The name the text is checked under, which need not match the fixture: "ending" breaks a rule
    // as Story8-4 but not as Story7-4.
    const char* script;
    // Each fragment must turn up in at least one problem; further problems don't fail the row.
    std::vector<std::string> expected;
    // Fragments that may turn up in no problem. The default lets a row leave the list out.
    std::vector<std::string> absent = {};
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a row would be shown as raw bytes.
void PrintTo(const BrokenScript& c, std::ostream* os) { *os << c.fixture << " as " << c.script; }

class StoryValidatorRuleTest : public ::testing::TestWithParam<BrokenScript> {};

TEST_P(StoryValidatorRuleTest, TheBrokenRuleIsReported) {
    engine::TestHarness h;
    const BrokenScript& c = GetParam();
    const auto problems = StoryValidator().CheckScript(c.script, Read(Fixtures() / "story" / (std::string(c.fixture) + ".json")));
    // Non-fatal expectations, so one run shows all the fragments a row misses.
    for (const std::string& fragment : c.expected) EXPECT_TRUE(Has(problems, fragment)) << "missing \"" << fragment << "\" among:" << Joined(problems);
    for (const std::string& fragment : c.absent) EXPECT_FALSE(Has(problems, fragment)) << "wrongly \"" << fragment << "\" among:" << Joined(problems);
}

// The row index is part of each test name because fixtures repeat and the names must be unique:
// "ending" gives ending_10 and ending_11. Inserting a row renumbers those after it. The space that
// closes "skip 1 " keeps the fragment from matching a number such as 10.
INSTANTIATE_TEST_SUITE_P(
    Rules, StoryValidatorRuleTest,
    ::testing::Values(
        BrokenScript{"keys",
                     "Story1-2",
                     {"Story1-2 talk 0: keys: \"Animaton\" is not a key of an action", "Story1-2: keys: \"extra\" is not a key of a script"}},
        BrokenScript{"texts",
                     "Story1-2",
                     {"Story1-2 talk 0: texts: Fukidashi \"ふわふわ \" is none of its texts", "talk 0: texts: TalkSize \"中\"",
                      "talk 0: texts: TalkPos \"左\"", "talk 1: texts: SpawnDirection \"TopIn\"", "talk 1: texts: MoveEndDirection \"上\""}},
        BrokenScript{"figure",
                     "Story1-2",
                     {"talk 0: figure: the figure 2564 has no template", "talk 1: figure: an animation without a figure",
                      "talk 1: figure: a move or turn without a figure"}},
        BrokenScript{"clip",
                     "Story1-2",
                     {"talk 0: clip: the figure 2562 (elf) has no clip \"elf_eat4\"",
                      "talk 1: clip: the figure 257 (knight1) has no clip \"knight_wait2\""},
                     {"\"knight_walk\""}},
        BrokenScript{"icon", "Story1-2", {"talk 0: icon: the speaker 2563 has no face icon"}, {"talk 1: icon"}},
        BrokenScript{"cue", "Story1-2", {"talk 0: cue: BGMName \"Relax\" is no story music", "talk 1: cue: SEName \"boom\" is no story sound"}},
        BrokenScript{"ranges",
                     "Story1-2",
                     {"talk 0: area: BGAriaNo 9 is no area", "talk 1: point: MoveTo 11 is outside the points 1 to 10",
                      "talk 1: point: MoveToX 0.5 is outside", "talk 2: point: MoveCamera 12 is outside",
                      "talk 2: row: MoveToY 10 is outside the rows 1 to 9", "talk 3: effect: ScreenEffect 6 is no screen effect"}},
        BrokenScript{"effects",
                     "Story1-2",
                     {"talk 0: effect: more than one screen effect in one talk",
                      "talk 0: release: a black-out before the last talk is not released in the next talk",
                      "talk 1: release: a white-out before the last talk is not released",
                      "talk 3: spblackout: the special black-out must come in the talk before the last (4)"}},
        BrokenScript{"talks", "Story1-2", {"talks: the talk numbers skip 1 ", "talks: the talk numbers skip 3 ", "skip 4 (they run 0 to 5)"}},
        BrokenScript{"empty", "Story5-2", {"Story5-2: talks: the script has no talk"}},
        BrokenScript{"ending", "Story8-4", {"Story8-4 talk 1: ending: the last story must end in a black-out"}, {": release:"}},
        BrokenScript{"ending", "Story7-4", {}, {"ending"}},
        BrokenScript{"lines", "Story1-2", {"talk 0: lines: a bubble of more than three lines"}},
        BrokenScript{"item_missing", "Story1-3", {"Story1-3: item: the stage brings the item 4 but the popup never opens"}},
        BrokenScript{"item_missing", "Story6-4", {"Story6-4: item: the stage brings the item 513 but the popup never opens"}},
        BrokenScript{"item_wrong", "Story2-3", {"Story2-3: item: the item popup (Animation 1000) opens where the stage brings nothing"}},
        BrokenScript{"item_wrong", "Story1-4", {"Story1-4: item: the item popup"}},
        BrokenScript{"item_wrong", "Story2-1", {"Story2-1: item: the item popup"}},
        BrokenScript{"read", "Story1-2", {"Story1-2: read: the script cannot be read"}},
        BrokenScript{"broken", "Story1-2", {"Story1-2: read: the script is no JSON"}}),
    [](const auto& info) { return std::string(info.param.fixture) + "_" + std::to_string(info.index); });
