/*
 * Runs ContentChecker over the game's data tables with GoogleTest, once on the tables as they are
 * and once for each deliberately broken fixture. A test calls Check, which points the resource
 * lookup at a fixture folder if one is named, runs a new checker and hands back its list of
 * problems. The plain test wants that list empty, while the parameterized one searches it for
 * expected fragments of text. The wording of the checker's and the loaders' messages is therefore
 * part of what is tested, and rewording one means updating the cases here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "ContentChecker.h"
#include "engine/core/Resources.h"
#include "engine/testing/TestHarness.h"
#include "game/common/state/StartupHooks.h"

namespace {

// Puts a line break and two spaces before each entry, so {"a", "b"} prints as an indented list
// starting below the failure headline, and an empty list adds nothing.
std::string Joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const auto& line : lines) all += "\n  " + line;
    return all;
}

}  // namespace

// The checker reads the shipped tables from assets/Resources; a fixture folder, when set,
// replaces single tables with broken copies.
class ContentTest : public ::testing::Test {
protected:
    // The comma expression runs the registration and then yields true, which lets a call made for
    // its effect sit in the initializer list.
    ContentTest() : registered_((RegisterCommonStartupHooks(), true)) {}

    std::vector<std::string> Check(const std::string& fixture = "") {
        if (!fixture.empty()) {
            // The folder is derived from this source's compile-time path, so the fixtures
            // directory must stay beside it.
            auto dir = std::filesystem::path(__FILE__).parent_path() / "fixtures" / fixture;
            // The override has to be in place before Run, which does the loading.
            engine::Resources::SetOverrideFolder(dir.string());
        }
        // The temporary checker keeps only a reference to h, which outlives it, and the problems
        // are returned by value.
        return ContentChecker(h).Run();
    }

    // Must stay declared before h: members are initialized in declaration order, so the hooks are
    // registered before the harness is constructed.
    bool registered_;
    engine::TestHarness h;
};

TEST_F(ContentTest, ShippedTablesKeepEveryRule) {
    const auto problems = Check();
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << Joined(problems);
}

// One broken fixture per kind of rule; each must be reported with its table, row and rule.
struct BrokenCase {
    // Serves as both the folder name under fixtures and the test name suffix, so it must be unique
    // and limited to characters GoogleTest accepts in names.
    const char* fixture;
    std::vector<std::string> expected;
};

// GoogleTest finds this overload through the parameter's type and shows the fixture name instead
// of a dump of the struct's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.fixture; }

class ContentBrokenTest : public ContentTest, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(ContentBrokenTest, CheckerReportsTheBrokenRule) {
    const auto problems = Check(GetParam().fixture);
    // Problems beyond the expected ones are tolerated, since one broken table can upset several
    // rules. EXPECT_TRUE lets the loop go on, so one run shows every missing fragment.
    for (const std::string& fragment : GetParam().expected) {
        bool found = false;
        for (const auto& p : problems) found = found || p.find(fragment) != std::string::npos;
        EXPECT_TRUE(found) << "missing \"" << fragment << "\" among:" << Joined(problems);
    }
}

// Fragments match anywhere in a problem, so several stop before a computed value or the rest of a
// list, as "levels 4, 5," does. Adjacent literals without a comma between them join into one
// fragment. The lambda turns the first case into
// Rules/ContentBrokenTest.CheckerReportsTheBrokenRule/load, which can be used as a test filter.
INSTANTIATE_TEST_SUITE_P(
    Rules, ContentBrokenTest,
    ::testing::Values(
        BrokenCase{"load",
                   {"CExp: load: Table \"CExp\": row 3 has the level 121 above 120 and is skipped",
                    "CExp: load: Table \"CExp\" has no experience for the levels 4, 5,"}},
        BrokenCase{"fields",
                   {"EnemySpawns: load: Table \"EnemySpawns\": row 1 cannot be read and is skipped: "
                    "[json.exception.out_of_range.406] number 300 does not fit its field",
                    "EnemySpawns row 0: fields: \"SpawnTimming\" is not a field of the row"}},
        BrokenCase{"ids",
                   {"CEnePat row 0: ids: EN2: Chemist (262) has no figure at rank 5",
                    "CEnePat row 0: ids: EN3 names the id 1000, which cannot walk in a wave",
                    "CEnePat row 1: ids: Stage \"normal\" with Type 2 is no challenge mode"}},
        BrokenCase{"figure",
                   {"Status: figure: no row for Knight (257) at rank 1, which EnemySpawns row 0 (stage 1-1) needs",
                    "Status: figure: no row for Maou (769) at rank 1, which the data book needs",
                    "Status row 0 (Slime (1) rank 1): figure: Name is empty"}},
        BrokenCase{"growth", {"Status row 1 (Slime (1) rank 2): growth: HP 30 does not rise above 40 of rank 1"}},
        BrokenCase{"stage",
                   {"EnemySpawns row 0 (stage 1-1): stage: SpawnTiming must be above 0",
                    "EnemySpawns row 2 (stage 1-2): stage: row 1 holds the same stage",
                    "EnemySpawns row 2 (stage 1-2): stage: Per3 weights the empty column ENa4",
                    "EnemySpawns: stage: no row for stage 8-5"}},
        BrokenCase{
            "area",
            {"EnemySpawns: area: the heroes of area 2",
             "EnemySpawns row 1 (stage 1-5): area: the boss ending the area is not stronger than the boss of stage 1-1",
             "(Rider (261) rank 1): area: the name \""}},
        BrokenCase{"curve",
                   {"EnemySpawns row 0 (stage 1-1): curve: the heroes come on at",
                    "EnemySpawns row 1 (stage 3-1): curve: a new player's monsters"}},
        BrokenCase{"powerup",
                   {"PowerupCost: load: Table \"PowerupCost\": the merge-up 16 has a price for merge level 4",
                    "PowerupCost row 1 (スライムの合体レシピ): powerup: a merge-up prices exactly Lv1 and Lv2",
                    "PowerupCost row 0 (食材の補充スピード): powerup: Lv3 costs no more than Lv2",
                    "PowerupCost row 0 (食材の補充スピード): powerup: Value2 does not shorten the respawn time",
                    "PowerupCost: powerup: no row for the power-up 37"}},
        BrokenCase{"challenge",
                   {"CLvup row 0 (格闘家): challenge: a party skill has 4 levels",
                    "CLvup row 2 (スライム): challenge: comes after the end row 1",
                    "CLvup: challenge: no card of type 33 comes before the end of the offer",
                    "CEnePat: load: Table \"CEnePat\": the challenge mode 1 has the Interval 0"}},
        BrokenCase{"commentary",
                   {"実況文言: commentary: no Damage line for Knight (257): stage 1-1 sends it",
                    "実況文言 row 1 (QUEEN (520) Normal): commentary: the face 4 is not one of this speaker's icons",
                    "実況文言 row 2 (Maou (769) Damage): commentary: the line"}}),
    [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.fixture); });
