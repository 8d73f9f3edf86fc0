// The scripted player's challenge round: from the map, after the last stage, it reaches the
// mode's battle through the popup, the map's challenge button and the mode button, and takes a
// level-up by flinging its preferred card with the finger.
#include <gtest/gtest.h>

#include <vector>

#include "autoplayer/ChallengeRound.h"
#include "autoplayer/SceneWalker.h"
#include "engine/core/World.h"
#include "game/battle/challenge/ChaLvupBar.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/challenge/ChallengeLvup.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/scenes/GameScenes.h"

namespace {

using CM = Constants::ChallengeMode;
using GS = BattleManager::GameStat;
using SCT = Constants::SkillChallengeType;

TEST(ChallengeRound, EntersTheModeFromTheMapAndFlingsThePreferredCard) {
    engine::TestHarness h;
    RegisterGameScenes();
    h.Boot("Select");
    for (uint8_t a = 1; a <= Constants::AREA_MAX; ++a)
        for (uint8_t s = 1; s <= Constants::STAGE_PER_AREA; ++s)
            SaveDataManager::SaveToClearStage(a, s, Constants::ClearStat::Clear);
    for (auto t : {TutorialManager::TutorialNo::BattleStart1, TutorialManager::TutorialNo::BattleStart2})
        SaveDataManager::SetTutorialEnd(t);
    h.LoadScene("Select");
    PlayerHand hand(h);
    hand.Wait(30);

    ChallengeRound round(CM::OneSevenMin);
    EXPECT_EQ(round.Label(), "challenge 7 min");
    ASSERT_TRUE(round.Enter(hand)) << SceneWalker::Active();
    EXPECT_TRUE(Main::isChallengeBattle());
    EXPECT_EQ(Main::challengeMode, CM::OneSevenMin);
    auto* bm = engine::FindObjectOfType<BattleManager>();
    ASSERT_NE(bm, nullptr);
    ChallengeBattleManager* clock = bm->challengeBManager.get();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(hand.WaitUntil([&] { return bm->currentStat == GS::Battle; }, 30 * 30));

    // A full experience bar stops the battle with three cards.
    bm->gotEXP = clock->EXPMAX();
    clock->ExpUpdate(bm->gotEXP);
    ASSERT_TRUE(hand.WaitUntil([&] { return bm->currentStat == GS::Stop; }, 30 * 5));
    ChallengeLvup* lvup = clock->challengeLvup.get();
    ASSERT_NE(lvup, nullptr);
    auto handler = round.StopHandler();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(hand.WaitUntil([&] { return lvup->isSelectWait; }, 30 * 5));
    int best = 0;
    for (int n = 1; n <= ChallengeLvup::SKILL_LENGTH; ++n)
        if (ChaLvupBar* c = lvup->checkSkills[static_cast<size_t>(n)].get(); c && c->isActive)
            best = std::max(best, ChallengeRound::Preference(c->skillType));
    EXPECT_GT(best, 0);
    ASSERT_TRUE(handler(hand));
    ASSERT_TRUE(hand.WaitUntil([&] { return bm->currentStat == GS::Battle; }, 30 * 5));
    EXPECT_EQ(clock->currentLv, 2);
    EXPECT_EQ(ChallengeRound::Preference(ChaLvupData::prevLvupSkillType), best);
}

// The cards the player wants most make its monsters and its pot stronger; the game-speed card,
// which speeds the heroes too, comes last of the real cards.
TEST(ChallengeRound, PrefersStrongerMonstersAndPotOverSpeed) {
    EXPECT_GT(ChallengeRound::Preference(SCT::MonsterHp), ChallengeRound::Preference(SCT::PotHP));
    EXPECT_GT(ChallengeRound::Preference(SCT::PotHP), ChallengeRound::Preference(SCT::SkillWizard));
    EXPECT_GT(ChallengeRound::Preference(SCT::PotHPHeal), ChallengeRound::Preference(SCT::GameSpeedUp));
    EXPECT_GT(ChallengeRound::Preference(SCT::GameSpeedUp), 0);
    EXPECT_EQ(ChallengeRound::Preference(SCT::None), 0);
}

}  // namespace
