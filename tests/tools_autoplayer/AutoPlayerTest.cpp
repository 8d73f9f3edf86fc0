// The scripted player over the first area from a fresh save: it must clear the stages in
// order through touches alone, buying power-ups between them and walking the stories.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "autoplayer/AutoPlayer.h"
#include "engine/core/SceneManager.h"
#include "game/common/state/SaveDataManager.h"

namespace {

using CS = Constants::ClearStat;
using CID = Constants::CharacterID;

TEST(AutoPlayer, TheStrongPolicyClearsTheFirstAreaInOrderFromAFreshSave) {
    engine::TestHarness h;
    AutoPlayer::Options o;
    o.policy = Policy::Strong();
    o.seed = 3;
    AutoPlayer player(h, o);
    auto rounds = AutoPlayer::Stages(1, 5);
    const std::vector<RunRow> rows = player.Run(rounds);

    ASSERT_TRUE(AutoPlayer::ClearedAll(rows, rounds));
    std::vector<std::string> order;
    // Rows include lost attempts. A win ends a stage's attempts, so each stage can enter the order
    // once at most.
    for (const RunRow& r : rows) {
        EXPECT_LE(r.attempt, 3) << r.stage;
        EXPECT_GT(r.battleSeconds, 20) << r.stage;
        EXPECT_GT(r.summons, 0) << r.stage;
        if (r.won) {
            order.push_back(r.stage);
            EXPECT_GT(r.magicPower, 0u) << r.stage;
            EXPECT_GT(r.potHP, 0) << r.stage;
        }
    }
    EXPECT_EQ(order, (std::vector<std::string>{"1-1", "1-2", "1-3", "1-4", "1-5"}));
    // Reads the progress from the save instead of trusting the rows. int(s) is there because a
    // uint8_t would print as a character.
    for (uint8_t s = 1; s <= 5; ++s) EXPECT_NE(SaveDataManager::LoadToClearStage(1, s), CS::None) << int(s);
    // Purchases went through the power-up screen; the story after 1-5 gave the Golem's recipe.
    bool boughtSomething = false;
    for (const RunRow& r : rows) boughtSomething = boughtSomething || !r.bought.empty();
    EXPECT_TRUE(boughtSomething);
    EXPECT_GT(SaveDataManager::HPUpLv() + SaveDataManager::RespawnTimeCutLv(), 0u);
    EXPECT_TRUE(SaveDataManager::isUnlockMonster(CID::Golem));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Select");
    // The player reports a battle that never ended, or a map it could not get back to, as a logged
    // error, so any such line fails the test.
    for (const auto& line : h.logs())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
}

TEST(AutoPlayer, TheWeakPolicyBuysNothingAndTheSameSeedPlaysTheSameBattle) {
    std::vector<RunRow> runs[2];
    // Each pass has its own harness and player, so the second run starts from a fresh save with
    // the same seed and inherits nothing from the first. The levels are read inside the loop,
    // while that run's harness still exists.
    for (auto& rows : runs) {
        engine::TestHarness h;
        AutoPlayer::Options o;
        o.policy = Policy::Weak();
        o.seed = 11;
        AutoPlayer player(h, o);
        rows = player.Run(AutoPlayer::Stages(1, 2));
        EXPECT_EQ(SaveDataManager::HPUpLv() + SaveDataManager::RespawnTimeCutLv(), 0u);
    }
    // Two empty runs would be equal and skip the loop below without checking anything.
    ASSERT_FALSE(runs[0].empty());
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (size_t k = 0; k < runs[0].size(); ++k) {
        EXPECT_TRUE(runs[0][k].bought.empty());
        EXPECT_EQ(runs[0][k].skills, 0);
        // Exact equality on purpose: one extra random draw or frame in either run may shift these
        // numbers.
        EXPECT_EQ(runs[0][k].battleSeconds, runs[1][k].battleSeconds) << k;
        EXPECT_EQ(runs[0][k].magicPower, runs[1][k].magicPower) << k;
        EXPECT_EQ(runs[0][k].merges, runs[1][k].merges) << k;
    }
}

TEST(AutoPlayer, TheCsvHasAHeaderAndOneLinePerBattle) {
    std::ostringstream out;
    RunCsv::WriteHeader(out);
    RunRow r;
    r.stage = "2-3";
    r.policy = "strong";
    r.attempt = 2;
    // 84.25 is exact in binary, and the row expects 84.2, so the half is not rounded up. Fields
    // not set here, such as merges and level, are expected as 0.
    r.battleSeconds = 84.25;
    r.magicPower = 300;
    r.potHP = 120;
    r.potHPMax = 680;
    r.won = true;
    // Purchases are separated by spaces, so they stay within one CSV column without quotes.
    r.bought = "1 2";
    RunCsv::WriteRow(out, r);
    EXPECT_EQ(out.str(),
              "stage,policy,attempt,battle_seconds,magic_power,pot_hp_left,pot_hp_max,won,merges,summons,skills,bought,level\n"
              "2-3,strong,2,84.2,300,120,680,1,0,0,0,1 2,0\n");
}

}  // namespace
