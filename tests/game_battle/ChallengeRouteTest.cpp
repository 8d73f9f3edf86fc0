/*
 * Follows the way from the challenge screen into a running battle, with real scene changes instead
 * of a fixture. The mode button is pressed through its handler, then the test waits for the
 * battle's manager to appear and checks the clock before and after the fight begins.
 */
#include "ChallengeFixture.h"
#include "game/screens/challenge/ChallengeManager.h"

namespace {

using CM = Constants::ChallengeMode;

// The challenge screen's mode button leads into a challenge battle in the scene "Game".
TEST(ChallengeRoute, TheChallengeScreenStartsAChallengeBattle) {
    engine::TestHarness h;
    RegisterGameScenes();
    h.Boot("Challenge");
    for (auto t : {TutorialManager::TutorialNo::BattleStart1, TutorialManager::TutorialNo::BattleStart2})
        SaveDataManager::SetTutorialEnd(t);
    h.Step(2);
    auto* manager = engine::FindObjectOfType<ChallengeManager>();
    ASSERT_NE(manager, nullptr);
    manager->OnStartChallenge7Min();
    BattleManager* bm = nullptr;
    // The condition also stores the manager it finds, so bm is set as soon as the wait succeeds.
    ASSERT_TRUE(h.StepUntil([&] { return (bm = engine::FindObjectOfType<BattleManager>()) != nullptr; }, 30 * 5));
    EXPECT_TRUE(Main::isChallengeBattle());
    EXPECT_EQ(Main::challengeMode, CM::OneSevenMin);
    ChallengeBattleManager* clock = bm->challengeBManager.get();
    ASSERT_NE(clock, nullptr);
    h.Step(2);
    EXPECT_TRUE(clock->isChallengeMode);
    // Still the full seven minutes: the clock is only expected to run once the state is Battle,
    // which is checked further down.
    EXPECT_EQ(clock->timerText->text, "7:00");
    EXPECT_TRUE(clock->timerBG->gameObject()->activeInHierarchy());
    ASSERT_TRUE(h.StepUntil([&] { return bm->currentStat == BattleManager::GameStat::Battle; }, 30 * 30));
    EXPECT_TRUE(clock->isTimerStart);
    EXPECT_FALSE(ChaSpawnData::challengeSpawns.empty());
}

}  // namespace
