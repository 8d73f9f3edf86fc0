/*
 * Runs the battle director one step at a time and checks its moves between waiting, opening pan,
 * battle, stop, game over and clear. A test builds a battle with Build, from a BattlePlan where
 * the mode or stage matters, and ToBattle carries it past the opening. In challenge mode the tests
 * play the controller's part: they set flags such as isExpMax or isTimerEnd, the next Step makes
 * the director react, and its calls are read back from challenge->calls. Saved progress and card
 * levels are reached through static calls on SaveDataManager and ChaLvupData, not through the
 * director object.
 */
#include <algorithm>

#include "DirectorFixture.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/battle/effects/MaouAnim.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Time.h"
#include "game/battle/director/BattleExecutionOrder.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/PowerUpData.h"

namespace {

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;
using SCT = Constants::SkillChallengeType;
using ST = Constants::SkillType;

class DirectorStates : public DirectorTest {};

TEST_F(DirectorStates, PauseAndResumeFromEachStateReturnToIt) {
    Build();
    h.Step(2);
    ASSERT_EQ(bm->currentStat, GS::Wait);
    bm->GamePause();
    EXPECT_EQ(bm->currentStat, GS::Stop);
    EXPECT_EQ(bm->prevStat, GS::Wait);
    h.Step(60);  // nothing moves on while stopped
    EXPECT_EQ(bm->currentStat, GS::Stop);
    // Only the two steps before the pause count towards the start wait: at 30 steps a second that
    // is 2/30, and the 60 stopped steps add nothing.
    EXPECT_FLOAT_EQ(bm->gameStartWaitTime, 2.0f / 30.0f);
    bm->GamePauseRelease();
    EXPECT_EQ(bm->currentStat, GS::Wait);

    h.StepUntil([&] { return bm->currentStat == GS::Zoom; }, 30);
    h.Step(20);  // the opening pan runs
    const float x = RigX();
    bm->GamePause();
    EXPECT_EQ(bm->prevStat, GS::Zoom);
    EXPECT_FALSE(bm->SkillButtonBrave->isSkillStart);
    h.Step(10);
    EXPECT_FLOAT_EQ(RigX(), x);  // the rig's tweens are paused
    bm->GamePause();             // a second pause keeps what it interrupted
    // Had the second pause stored Stop as the interrupted state, the release below could not lead
    // back to the opening pan.
    EXPECT_EQ(bm->prevStat, GS::Zoom);
    bm->GamePauseRelease();
    EXPECT_EQ(bm->currentStat, GS::Zoom);
    EXPECT_TRUE(bm->SkillButtonBrave->isSkillStart);
    h.Step(2);
    EXPECT_NE(RigX(), x);

    ToBattle();
    CharacterController* hero = Hero(CID::Knight, 8);
    h.Step(2);
    bm->GamePause();
    EXPECT_EQ(bm->prevStat, GS::Battle);
    ASSERT_NE(hero->GetScriptRoot(), nullptr);
    // In battle the pause must also reach the hero's script root, or the hero would walk on while
    // the director stands in Stop.
    EXPECT_TRUE(hero->GetScriptRoot()->isPaused());
    const float hx = hero->GetLocalPos().x;
    h.Step(10);
    EXPECT_FLOAT_EQ(hero->GetLocalPos().x, hx);
    bm->GamePauseRelease();
    EXPECT_EQ(bm->currentStat, GS::Battle);
    EXPECT_FALSE(hero->GetScriptRoot()->isPaused());
    bm->GamePauseRelease();  // a stray resume changes nothing
    EXPECT_EQ(bm->currentStat, GS::Battle);
}

TEST_F(DirectorStates, AMenuMidSkillLeavesFiguresAnimatingAndKeepsClockAndCooldownsStopped) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    bm->SkillButtonFighter->SkillOpen(ST::Fighter);
    h.Step(2);  // ready
    CharacterController* hero = Hero(CID::Knight, 6);
    h.Step(2);
    ASSERT_NE(hero, nullptr);
    bm->SkillReserve(ST::Fighter);
    h.Step(1);
    ASSERT_TRUE(bm->isSkilling);
    // Calls recorded on the way into the battle are dropped, so the TimerStart counts below cover
    // only the menu and the end of the skill.
    challenge->calls.clear();
    bm->GamePause();
    EXPECT_EQ(bm->currentStat, GS::Stop);
    bm->GamePauseRelease();
    EXPECT_EQ(bm->currentStat, GS::Battle);
    // The skill still acts: the clock and the cooldowns wait for its end.
    EXPECT_EQ(challenge->Count("TimerStart"), 0);
    EXPECT_FALSE(bm->SkillButtonHealer->isSkillStart);
    // StepUntil gives up after 300 steps without failing, so the check that follows is what
    // catches a skill that never ends.
    h.StepUntil([&] { return !bm->isSkilling; }, 300);
    EXPECT_FALSE(bm->isSkilling);
    EXPECT_EQ(challenge->Count("TimerStart"), 1);
    EXPECT_TRUE(bm->SkillButtonHealer->isSkillStart);
}

TEST_F(DirectorStates, AStageWithoutBossCountOpensWithTheBossFrozenAndTheBossMusic) {
    BattlePlan p;
    // The stage row is changed in the beforeStart hook, so that the count is already 0 when the
    // director sets up its opening.
    p.beforeStart = [] { Stage(1, 1).BossCnt = 0; };
    Build(p, false);
    h.Step(1);
    ASSERT_EQ(bm->controllers.size(), 1u);
    CharacterController* boss = bm->controllers[0].get();
    EXPECT_TRUE(boss->isBoss());
    EXPECT_TRUE(boss->isScreenStop);
    EXPECT_TRUE(bm->isStartBoss);
    EXPECT_FLOAT_EQ(boss->GetLocalPos().x, bm->PlayerGoal->transform()->localPosition.x);
    auto* audio = engine::AudioSystem::null();
    // Clips played during the build are dropped; the list read below holds only what starts on the
    // way to the pan.
    audio->ClearEvents();
    h.StepUntil([&] { return bm->currentStat == GS::Zoom; }, 30);
    const auto played = audio->PlayedClips();
    ASSERT_FALSE(played.empty());
    EXPECT_NE(std::find(played.begin(), played.end(), std::string("BattleBoss")), played.end()) << played.front();
    h.StepUntil([&] { return bm->isOpeningZoomStart; }, 120);
    h.Step(2);
    EXPECT_FALSE(boss->isScreenStop);
    ToBattle();
    EXPECT_EQ(Heroes(), 1u);  // no other opening hero
}

TEST_F(DirectorStates, ChallengeCardsApplyTheirPartOnTheRecordingController) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    ChaLvupData::LvInitialize();
    auto buttons = bm->Buttons();
    // Card 6 (the Queen) at level 1 opens the first free button.
    ChaLvupData::LvUp(SCT::SkillQueen);
    ChaLvupData::prevLvupSkillType = SCT::SkillQueen;
    // A level-up takes two steps. With isExpMax set, the first stops the battle and calls
    // MaouLvup; with isLvupStop set, the second applies the card named in prevLvupSkillType and
    // resumes. The card therefore has to be named before the second step.
    challenge->isExpMax = true;
    h.Step(1);
    EXPECT_EQ(bm->currentStat, GS::Stop);
    EXPECT_TRUE(bm->isEXPMAX_STOP);
    EXPECT_EQ(challenge->Count("MaouLvup"), 1);
    challenge->isExpMax = false;
    // Experience beyond the full bar is carried over: an overExp of 7 comes back as gotEXP 7 and
    // as the last recorded call, "ExpUpdate 7".
    challenge->overExp = 7;
    challenge->isLvupStop = true;
    h.Step(1);
    EXPECT_EQ(bm->currentStat, GS::Battle);
    EXPECT_TRUE(bm->isChallengeLvupUpdate);
    EXPECT_EQ(challenge->Count("LvupComp"), 1);
    EXPECT_EQ(challenge->calls.back(), "ExpUpdate 7");
    EXPECT_EQ(bm->gotEXP, 7u);
    EXPECT_EQ(buttons[0]->setSkill, ST::Queen);
    EXPECT_TRUE(buttons[0]->isGetParty);

    // With every button taken a skill card opens nothing.
    for (size_t i = 1; i < 4; ++i) buttons[i]->SkillOpen(ST::Healer);
    ChaLvupData::LvUp(SCT::SkillFighter);
    ChaLvupData::prevLvupSkillType = SCT::SkillFighter;
    challenge->isExpMax = true;  // a level-up the director opens itself
    h.Step(1);
    challenge->isLvupStop = true;
    h.Step(1);
    // Button 0 holds the Queen and buttons 1 to 3 the Healer, so the Fighter finds no free button
    // and must not replace a skill already set.
    EXPECT_EQ(buttons[0]->setSkill, ST::Queen);
    for (size_t i = 1; i < 4; ++i) EXPECT_EQ(buttons[i]->setSkill, ST::Healer);

    // The pot card refills the pot.
    bm->PlayerHP = 1;
    // No LvUp call is needed for this card: naming it is enough for the second step to bring
    // PlayerHP from 1 to the maximum.
    ChaLvupData::prevLvupSkillType = SCT::PotHP;
    challenge->isExpMax = true;  // a level-up the director opens itself
    h.Step(1);
    challenge->isLvupStop = true;
    h.Step(1);
    EXPECT_EQ(bm->PlayerHP, PowerUpData::GetMaxHP());
}

TEST_F(DirectorStates, TheBattleComponentsRunInOneFixedOrder) {
    const std::vector<std::string> expected = {"BattleManager", "ChallengeBattleManager", "GameMain", "ChallengeLvup",
                                               "ChaLvupBar", "MargeAnimManager", "PotAnim", "MaouAnim", "TrapAttack",
                                               "JikkyouManager"};
    EXPECT_EQ(BattleExecutionOrder::Names(), expected);
    for (size_t i = 1; i < expected.size(); ++i)
        EXPECT_LT(BattleExecutionOrder::ValueOf(expected[i - 1]), BattleExecutionOrder::ValueOf(expected[i]));
    // The values rise strictly along the list, so the last one being below 0 puts all ten names
    // before the components of order 0.
    EXPECT_LT(BattleExecutionOrder::ValueOf("JikkyouManager"), 0);  // the rest (order 0) run after
    Build();
    EXPECT_EQ(bm->executionOrder(), BattleExecutionOrder::ValueOf("BattleManager"));
    EXPECT_EQ(engine::FindObjectOfType<JikkyouManager>()->executionOrder(), BattleExecutionOrder::ValueOf("JikkyouManager"));
    EXPECT_EQ(engine::FindObjectOfType<MaouAnim>()->executionOrder(), BattleExecutionOrder::ValueOf("MaouAnim"));
    EXPECT_EQ(engine::FindObjectOfType<SkillButton>()->executionOrder(), 0);
}

// F1: a clear after a game over in the same pass is ignored: one saving, no clear, no hero joined.
TEST_F(DirectorStates, AClearAfterAGameOverChangesNothing) {
    Build();
    ToBattle();
    // These 40 are what the save must show from here to the end: booked once by the game over and
    // not again by a later clear.
    bm->gotMP = 40;
    bm->DirectDamage(bm->PlayerHP);
    ASSERT_EQ(bm->currentStat, GS::Dead);
    // An ordinary hero stands in as the boss argument, made after the defeat so that both clear
    // calls have a living figure to work on.
    CharacterController* boss = Hero(CID::Knight, 8);
    bm->GameclearSet(boss);
    bm->GameclearSetToChallenge();
    EXPECT_EQ(bm->currentStat, GS::Dead);
    EXPECT_EQ(SaveDataManager::CurrentMoney(), 40u);
    EXPECT_EQ(SaveDataManager::LoadToClearStage(1, 1), Constants::ClearStat::None);
    EXPECT_FALSE(SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo::Prologue));
    boss->HitDamage(100000, 0, CID::Slime, Constants::BADSTATUS::None);  // F2: a fall after the end books nothing
    h.Step(2);
    EXPECT_EQ(bm->gotMP, 40u);
    h.StepUntil([&] { return bm->currentStat == GS::Over; }, 120);
    // The clear is tried a second time because Over is a different state from Dead, and each has
    // to refuse it.
    bm->GameclearSet(boss);
    EXPECT_EQ(bm->currentStat, GS::Over);
    EXPECT_EQ(SaveDataManager::CurrentMoney(), 40u);
}

// F2 and F4: after the end heroes falling book nothing and the pot takes no damage.
TEST_F(DirectorStates, NothingIsBookedAndThePotIsNotHitAfterTheEnd) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    CharacterController* hero = Hero(CID::Knight, 8);
    challenge->isTimerEnd = true;
    h.Step(1);
    ASSERT_EQ(bm->currentStat, GS::ClearWait);
    // The record is emptied once the end is reached, so that whatever it holds later was called
    // after the end.
    challenge->calls.clear();
    const int hp = bm->PlayerHP;
    bm->DirectDamage(5);
    EXPECT_EQ(bm->PlayerHP, hp);
    // Ten times the hero's full health makes the hit deadly whatever its level, which would
    // normally bring experience.
    hero->HitDamage(hero->maxHP * 10, 0, CID::Slime, Constants::BADSTATUS::None);
    h.Step(3);
    EXPECT_EQ(bm->gotEXP, 0u);
    EXPECT_EQ(challenge->Count("ExpUpdate 0"), 0);
    // rfind with position 0 matches only at the very start, so a result other than 0 means the
    // first call is no ExpUpdate. The empty test comes first because front() needs an element.
    EXPECT_TRUE(challenge->calls.empty() || challenge->calls.front().rfind("ExpUpdate", 0) != 0);
}

// Ruling G1: the pan to the demon lord starts once the clear wait has run out.
TEST_F(DirectorStates, ThePanToTheDemonLordWaitsForTheClearWait) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    challenge->isTimerEnd = true;
    h.Step(1);
    ASSERT_EQ(bm->currentStat, GS::ClearWait);
    EXPECT_FLOAT_EQ(bm->clearWaitTime, 0.2f);
    const float x = RigX();
    // At 30 steps a second five steps are about 0.167 s, still inside the wait of 0.2 s; the two
    // steps further down make it about 0.233 s and let the pan begin.
    h.Step(5);  // 0.2 s not yet over
    EXPECT_FLOAT_EQ(RigX(), x);
    EXPECT_FALSE(engine::Tweens::IsTweening(bm->transform()));
    h.Step(2);
    EXPECT_TRUE(engine::Tweens::IsTweening(bm->transform()));
    EXPECT_TRUE(h.StepUntil([&] { return bm->currentStat == GS::Clear; }, 60));
    EXPECT_TRUE(bm->isGameClear);
    // Reaching Clear also writes the save: the current challenge mode now counts one clear.
    EXPECT_EQ(SaveDataManager::LoadChallengeClearCnt(Main::challengeMode), 1);
}

}  // namespace
