#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/Files.h"
#include "engine/core/Resources.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "game/battle/director/BattleLayout.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/CharacterStatus.h"

namespace {

constexpr float kAspect = 750.0f / 1334.0f;  // the portrait design frame

// The rig's extra length by area in a normal battle (areas 2-8; area 1 none).
float AdjustGoal(int area) {
    static const float extra[] = {0, 0, 1, 2, 3, 4, 4, 4, 4};
    return area >= 1 && area <= 8 ? extra[area] : 0;
}

bool InView(const BattleLayout& l, float worldX) {
    const float half = l.cameraSize * kAspect;
    return worldX >= l.cameraPos.x - half && worldX <= l.cameraPos.x + half;
}

void ExpectSame(const BattleLayout& a, const BattleLayout& b) {
    EXPECT_EQ(a.cameraPos, b.cameraPos);
    EXPECT_FLOAT_EQ(a.cameraSize, b.cameraSize);
    EXPECT_FLOAT_EQ(a.rigStartX, b.rigStartX);
    EXPECT_FLOAT_EQ(a.playerGoalX, b.playerGoalX);
    EXPECT_FLOAT_EQ(a.enemyGoalX, b.enemyGoalX);
    EXPECT_FLOAT_EQ(a.goalY, b.goalY);
    EXPECT_EQ(a.maouPos, b.maouPos);
    EXPECT_EQ(a.potPos, b.potPos);
    EXPECT_EQ(a.bellPos, b.bellPos);
    EXPECT_EQ(a.charactersPlayerPos, b.charactersPlayerPos);
    EXPECT_EQ(a.charactersEnemyPos, b.charactersEnemyPos);
    EXPECT_EQ(a.effectsPos, b.effectsPos);
    EXPECT_EQ(a.battleCanvasPos, b.battleCanvasPos);
    EXPECT_FLOAT_EQ(a.groundTop, b.groundTop);
    EXPECT_FLOAT_EQ(a.groundBottom, b.groundBottom);
    EXPECT_FLOAT_EQ(a.groundLeft, b.groundLeft);
    EXPECT_FLOAT_EQ(a.groundRight, b.groundRight);
    EXPECT_EQ(a.minimapPlayerEnd, b.minimapPlayerEnd);
    EXPECT_EQ(a.minimapEnemyEnd, b.minimapEnemyEnd);
}

}  // namespace

// The shipped file loads without a word, and the code's defaults are the shipped values, so a
// key missing from the file changes nothing.
TEST(BattleLayoutFile, ShippedFileLoadsAndEqualsTheDefaults) {
    engine::TestHarness h;
    const BattleLayout shipped = BattleLayout::Load();
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);
    ExpectSame(shipped, BattleLayout{});
    ExpectSame(BattleLayout::Parse("{}", "empty"), BattleLayout{});
    const BattleLayout one = BattleLayout::Parse(R"({"PlayerGoal": 13.5})", "one key");
    EXPECT_FLOAT_EQ(one.playerGoalX, 13.5f);
    EXPECT_FLOAT_EQ(one.enemyGoalX, BattleLayout{}.enemyGoalX);
}

// A broken copy: one error line, and every default.
TEST(BattleLayoutFile, BrokenCopyGivesOneErrorAndTheDefaults) {
    for (const char* text : {R"({"PlayerGoal": 12.0, "EnemyGoal": )", R"([1, 2])", R"({"MaouPos": [1]})",
                             R"({"PlayerGoal": "far"})", R"({"cameraSize": 0})"}) {
        SCOPED_TRACE(text);
        engine::TestHarness h;
        const BattleLayout l = BattleLayout::Parse(text, "broken copy");
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1);
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "broken copy"));
        ExpectSame(l, BattleLayout{});
    }
}

// Every load reads the file: a changed file is read afresh (the text read well before gives its
// layout again without a second reading), and a broken one logs its error on every load.
TEST(BattleLayoutFile, EveryLoadReadsTheFileAsItIsThen) {
    engine::TestHarness h;
    const std::string shippedAssets = engine::Settings::Get().assetsPath;
    const BattleLayout shipped = BattleLayout::Load();
    const auto dir = std::filesystem::path(h.dataDir()) / "assets";
    std::filesystem::create_directories(dir / "scenes");
    struct Step {
        const char* text;  // nullptr: the shipped assets
        float goal;
        int errors;
    };
    const Step steps[] = {{R"({"PlayerGoal": 13.5})", 13.5f, 0}, {R"({"PlayerGoal": 13.5})", 13.5f, 0},
                          {R"({"PlayerGoal": 11})", 11, 0},      {R"({"cameraSize": 0})", shipped.playerGoalX, 1},
                          {R"({"cameraSize": 0})", shipped.playerGoalX, 1}, {R"({"PlayerGoal": 11})", 11, 0},
                          {nullptr, shipped.playerGoalX, 0},     {R"({"PlayerGoal": 13.5})", 13.5f, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.text ? s.text : "shipped");
        h.ClearLogs();
        if (s.text) std::ofstream(dir / BattleLayout::kFile, std::ios::trunc) << s.text;
        engine::Settings::Get().assetsPath = s.text ? dir.string() : shippedAssets;
        const BattleLayout l = BattleLayout::Load();
        EXPECT_FLOAT_EQ(l.playerGoalX, s.goal);
        EXPECT_FLOAT_EQ(l.enemyGoalX, shipped.enemyGoalX);
        EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), s.errors);
    }
    std::filesystem::remove(dir / BattleLayout::kFile);
    engine::Settings::Get().assetsPath = dir.string();
    h.ClearLogs();
    EXPECT_FLOAT_EQ(BattleLayout::Load().playerGoalX, BattleLayout{}.playerGoalX);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "the file is missing"));
    engine::Settings::Get().assetsPath = shippedAssets;
}

// Where the pieces stand makes the battle playable: heroes come in right of the monsters' drop
// point, the pot is in view at the start, the far goal is in view when the opening pans there.
TEST(BattleLayoutFile, FieldGeometry) {
    engine::TestHarness h;
    const BattleLayout l = BattleLayout::Load();
    constexpr float dropX = -1.88f;
    EXPECT_GT(l.playerGoalX + 2, dropX + 2) << "heroes enter right of the drop point";
    EXPECT_LT(l.enemyGoalX, dropX) << "the heroes' goal lies behind the drop point, beside the pot";
    EXPECT_TRUE(InView(l, l.rigStartX + l.potPos.x)) << "the pot is in view at the rig's start";
    // The demon lord's figure (160 pixels wide, at 0.01 a pixel) is wholly in view.
    EXPECT_TRUE(InView(l, l.rigStartX + l.maouPos.x - 0.8f));
    EXPECT_TRUE(InView(l, l.rigStartX + l.maouPos.x + 0.8f));
    EXPECT_TRUE(InView(l, l.rigStartX + dropX));
    for (int area = 1; area <= 8; ++area) {
        SCOPED_TRACE(area);
        const float adjust = AdjustGoal(area);
        const float rig = -11.7f - adjust;  // the opening pan's end
        EXPECT_TRUE(InView(l, rig + l.playerGoalX + adjust)) << "the monsters' goal";
        EXPECT_TRUE(InView(l, rig + l.playerGoalX + adjust + 2)) << "the heroes' entry";
        EXPECT_TRUE(InView(l, rig + l.bellPos.x + adjust)) << "the bell";
    }
    // The lanes lie on the ground strip.
    for (int p = 0; p <= Constants::FIELD_POINT_MAX; ++p) {
        const float y = Constants::GetBattleFieldY(Constants::CharacterID::Knight, p);
        EXPECT_GT(y, l.groundBottom);
        EXPECT_LT(y, l.groundTop);
    }
}

// Time to cross the field, from landing at the drop point to the monsters' goal, for every
// board monster and level, in areas 1 and 8 (normal battle, no power-ups). The band the game is
// tuned for: no monster arrives in under 12 s, none needs more than 60 s. Heroes from their
// entry to the pot: 12 s to 80 s.
TEST(BattleLayoutFile, CrossingTimesStayInTheirBand) {
    engine::TestHarness h;
    CharacterStatus::Load();
    const BattleLayout l = BattleLayout::Load();
    float fastest = 1e9f, slowest = 0;
    for (int id = 1; id <= 6; ++id)
        for (int lv = 1; lv <= 3; ++lv)
            for (int area : {1, 8}) {
                const Status* s = CharacterStatus::GetStatus(static_cast<Constants::CharacterID>(id), lv);
                ASSERT_NE(s, nullptr);
                const float range = id == 6 ? 5.42f : static_cast<float>(s->Range);
                const float distance = l.playerGoalX + AdjustGoal(area) - range + 1 - (-1.88f);
                const float seconds = distance / (static_cast<float>(s->Spd) * 0.001f) / 30.0f + 1.2f;
                fastest = std::min(fastest, seconds);
                slowest = std::max(slowest, seconds);
            }
    EXPECT_GE(fastest, 12.0f);
    EXPECT_LE(slowest, 60.0f);
    float heroFast = 1e9f, heroSlow = 0;
    for (int id = 257; id <= 264; ++id)
        for (int rank = 1; rank <= 6; ++rank)
            for (int area : {1, 8}) {
                const Status* s = CharacterStatus::GetStatus(static_cast<Constants::CharacterID>(id), rank);
                if (!s) continue;
                const float entry = l.playerGoalX + AdjustGoal(area) + 2;
                const float distance = entry - (l.enemyGoalX + static_cast<float>(s->Range));
                const float seconds = distance / (static_cast<float>(s->Spd) * 0.001f) / 30.0f;
                heroFast = std::min(heroFast, seconds);
                heroSlow = std::max(heroSlow, seconds);
            }
    EXPECT_GE(heroFast, 12.0f);
    EXPECT_LE(heroSlow, 80.0f);
}
