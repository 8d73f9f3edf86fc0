/*
 * Plays whole battles through BattleRun and checks the record each run leaves: the states passed
 * through, the time scale changes, the gain and what was saved. WinPlan supplies regular spawns
 * for the winning and the repeated runs, while the losing runs release nothing. The first two
 * tests repeat their battle with three seeds, and the last compares two runs of one seed.
 */
#include <gtest/gtest.h>

#include "BattleRun.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/EnemySpawnData.h"

namespace {

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;

BattlePlan WinPlan(uint32_t seed) {
    BattlePlan p;
    p.seed = seed;
    p.spawns = BattlePlan::Every(90, {CID::Slime, CID::Skelton, CID::Kinoko});
    return p;
}

TEST(BattleHarness, AModestPlanClearsStageOneOneAndSavesTheGainOnce) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        engine::TestHarness h;
        BattleOutcome o = BattleRun::Run(h, WinPlan(seed));
        // A failed assertion leaves the test at once, so the later seeds are not run.
        ASSERT_EQ(o.final, GS::Clear) << "steps " << o.steps << " heroes " << o.heroesSpawned;
        EXPECT_EQ(o.States(), (std::vector<GS>{GS::Wait, GS::Zoom, GS::Battle, GS::ClearWait, GS::Clear}));
        EXPECT_EQ(o.timeScales, (std::vector<float>{0.5f, 1.0f}));
        EXPECT_GT(o.gotMP, EnemySpawnData::GetClearBonus(1, 1));
        // Equality catches a gain saved twice: 100 saved twice would read 200.
        EXPECT_EQ(o.savedMoney, o.gotMP);
        EXPECT_EQ(o.prevGotMP, o.gotMP);
        EXPECT_EQ(o.stageState, Constants::ClearStat::Clear);
        EXPECT_TRUE(o.prologueDone);
    }
}

TEST(BattleHarness, NothingReleasedLosesTheStageAndSavesTheGainSoFarOnce) {
    for (uint32_t seed : {1u, 7u, 42u}) {
        SCOPED_TRACE(seed);
        engine::TestHarness h;
        BattlePlan p;
        p.seed = seed;
        BattleOutcome o = BattleRun::Run(h, p);
        ASSERT_EQ(o.final, GS::Over) << "steps " << o.steps;
        EXPECT_EQ(o.States(), (std::vector<GS>{GS::Wait, GS::Zoom, GS::Battle, GS::Dead, GS::Over}));
        EXPECT_EQ(o.gotMP, 0u);
        EXPECT_EQ(o.savedMoney, 0u);
        EXPECT_EQ(o.stageState, Constants::ClearStat::None);
        EXPECT_FALSE(o.prologueDone);
        EXPECT_TRUE(o.timeScales.empty());
    }
}

TEST(BattleHarness, TheSameSeedAndPlanGiveTheSameTimeline) {
    // Both outcomes are declared outside the blocks, so they outlive the harnesses; the first
    // harness is gone before the second is built.
    BattleOutcome a, b;
    {
        engine::TestHarness h;
        a = BattleRun::Run(h, WinPlan(5));
    }
    {
        engine::TestHarness h;
        b = BattleRun::Run(h, WinPlan(5));
    }
    EXPECT_EQ(a.timeline, b.timeline);
    EXPECT_EQ(a.gotMP, b.gotMP);
    EXPECT_EQ(a.heroesSpawned, b.heroesSpawned);
}

}  // namespace
