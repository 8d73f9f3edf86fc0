#include "ChallengeFixture.h"
#include "DirectorFixture.h"
#include "game/common/scene/FadeManager.h"

namespace {

using CM = Constants::ChallengeMode;
using GS = BattleManager::GameStat;

class ChallengeClock : public ChallengeFixture {};

TEST(ChallengeClockText, WholeSecondsAsMinutesAndSeconds) {
    EXPECT_EQ(ChallengeBattleManager::TimerText(300), "5:00");
    EXPECT_EQ(ChallengeBattleManager::TimerText(65.9f), "1:05");
    EXPECT_EQ(ChallengeBattleManager::TimerText(600), "10:00");
    EXPECT_EQ(ChallengeBattleManager::TimerText(0.5f), "0:00");
    EXPECT_EQ(ChallengeBattleManager::TimerText(-3), "0:00");
}

// The clock of each mode at 0, after one step (1/30 s) and at 0.5 s.
TEST_F(ChallengeClock, EachModeShowsItsLengthThenCountsFromItsFirstStep) {
    struct Row {
        CM mode;
        const char* at0;
        const char* atStep;
        const char* atHalf;
    };
    const Row rows[] = {{CM::OneFiveMin, "5:00", "4:59", "4:59"},
                        {CM::OneSevenMin, "7:00", "6:59", "6:59"},
                        {CM::OneTenMin, "10:00", "9:59", "9:59"},
                        {CM::OneMugen, "0:00", "0:00", "0:00"},
                        {static_cast<CM>(9), "5:00", "4:59", "4:59"}};
    BuildChallenge(rows[0].mode);
    for (const Row& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.mode));
        h.ClearLogs();
        Reload(r.mode);
        h.Step();
        // A mode without wave rows says so and runs its clock with no hero.
        EXPECT_EQ(h.HasLog("no hero will come"), static_cast<int>(r.mode) == 9);
        EXPECT_EQ(cbm->timerText->text, r.at0);
        cbm->TimerStart();
        h.Step();
        EXPECT_EQ(cbm->timerText->text, r.atStep);
        h.Step(14);
        EXPECT_NEAR(cbm->GetTimer(), 0.5f, 1e-4f);
        EXPECT_EQ(cbm->timerText->text, r.atHalf);
        EXPECT_FALSE(cbm->isTimerEnd);
    }
}

TEST_F(ChallengeClock, ATimedBattleIsWonAtZeroAndTheEndlessOneNever) {
    BuildChallenge(CM::OneSevenMin);
    h.Step();
    cbm->timerValue = 419;
    cbm->TimerStart();
    ASSERT_TRUE(h.StepUntil([&] { return cbm->isTimerEnd; }, 30 * 2));
    EXPECT_GE(cbm->GetTimer(), 420.0f);
    EXPECT_LT(cbm->GetTimer(), 420.6f);
    EXPECT_EQ(cbm->timerText->text, "0:00");

    Reload(CM::OneMugen);
    h.Step();
    cbm->timerValue = 100000;
    cbm->TimerStart();
    h.Step(20);
    EXPECT_FALSE(cbm->isTimerEnd);
    EXPECT_EQ(cbm->timerText->text, ChallengeBattleManager::TimerText(cbm->GetTimer()));
}

// The clock and the spawn clock stop at the challenge end: no hero is due in the clear wait.
TEST_F(ChallengeClock, TheClocksStopAtTheChallengeEnd) {
    ToQuietBattle();
    cbm->timerValue = 299.8f;
    ASSERT_TRUE(h.StepUntil([&] { return bm->currentStat == GS::ClearWait; }, 60));
    EXPECT_FALSE(cbm->isTimerStart);
    const float clock = cbm->GetTimer(), spawn = cbm->spawnTime;
    h.Step(5);
    EXPECT_FLOAT_EQ(cbm->GetTimer(), clock);
    EXPECT_FLOAT_EQ(cbm->spawnTime, spawn);
    EXPECT_FALSE(cbm->isEnemySapwn);
    EXPECT_EQ(SaveDataManager::LoadChallengeClearCnt(CM::OneFiveMin), 1);
}

// A normal battle's challenge clock loads nothing and never runs.
TEST_F(ChallengeClock, InANormalBattleTheChallengeClockDoesNothing) {
    Build();
    ChaSpawnData::challengeSpawns.clear();
    ChaSpawnData::interval = 77;
    ChallengeBattleManager* clock = bm->challengeBManager.get();
    ASSERT_NE(clock, nullptr);
    ASSERT_TRUE(h.StepUntil([&] { return bm->currentStat == GS::Battle; }, 30 * 30));
    bm->GamePause();
    bm->GamePauseRelease();  // the director starts the clock in both modes
    h.Step(40);
    EXPECT_FALSE(clock->isChallengeMode);
    EXPECT_FLOAT_EQ(clock->GetTimer(), 0);
    EXPECT_FALSE(clock->isEnemySapwn);
    EXPECT_EQ(ChaSpawnData::interval, 77);
    EXPECT_TRUE(ChaSpawnData::challengeSpawns.empty());
    EXPECT_FALSE(clock->challengeLvup->gameObject()->activeSelf());
    EXPECT_FALSE(clock->timerBG->gameObject()->activeSelf());
}

// ----- the director's side of a level-up, on the recording controller -----

class ChallengeDirector : public DirectorTest {};

// A level-up due in the step the pot breaks is not started.
TEST_F(ChallengeDirector, ALevelUpDueWhenThePotBreaksIsNotStarted) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    CharacterController* hero = Hero(CID::Knight, 8);
    ASSERT_NE(hero, nullptr);
    h.Step(2);
    // The hero's fall in the loop fills the bar and the same pass breaks the pot.
    challenge->onExp = [this] {
        challenge->isExpMax = true;
        bm->DirectDamage(bm->PlayerHP);
    };
    hero->HitDamage(hero->maxHP * 10, 0, CID::Slime, Constants::BADSTATUS::None);
    ASSERT_TRUE(h.StepUntil([&] { return challenge->isExpMax; }, 30));
    EXPECT_EQ(bm->currentStat, GS::Dead);
    EXPECT_EQ(challenge->Count("MaouLvup"), 0);
    EXPECT_FALSE(bm->isEXPMAX_STOP);
}

// A level-up due in the step the clock ends is not started: the challenge end comes.
TEST_F(ChallengeDirector, ALevelUpDueWhenTheClockEndsIsNotStarted) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    challenge->isExpMax = true;
    challenge->isTimerEnd = true;
    h.Step();
    EXPECT_EQ(challenge->Count("MaouLvup"), 0);
    EXPECT_EQ(bm->currentStat, GS::ClearWait);
    EXPECT_EQ(challenge->Count("TimerStop"), 1);
}

// A stale isLvupStop is not acted on: the menu's stop stays a stop.
TEST_F(ChallengeDirector, TheMenuStopIsNotEndedByALevelUpFlag) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    challenge->isLvupStop = true;
    bm->GamePause();
    h.Step(3);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    EXPECT_EQ(challenge->Count("LvupComp"), 0);
    bm->GamePauseRelease();
    EXPECT_EQ(bm->currentStat, GS::Battle);
}

}  // namespace
