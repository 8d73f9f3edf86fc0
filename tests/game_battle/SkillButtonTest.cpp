/*
 * Drives skill buttons by hand to check how they charge, become ready, cool down and get opened in
 * a challenge. Each test builds a battle and takes one director step, then calls SelfUpdate on the
 * buttons itself, so the number of charge steps is exact. Flags and delayTime are set directly to
 * reach a state without waiting for it.
 */
#include "DirectorFixture.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/common/tables/ChaShopData.h"

namespace {

using ST = Constants::SkillType;

class SkillButtons : public DirectorTest {};

TEST_F(SkillButtons, AJoinedButtonChargesOnlyOnStepsTheDirectorPassesOn) {
    BattlePlan p;
    p.beforeStart = [] { SaveDataManager::SaveJoinBraveParty(ST::Healer); };
    Build(p);
    h.Step(1);
    SkillButton* healer = bm->SkillButtonHealer.get();
    SkillButton* brave = bm->SkillButtonBrave.get();
    EXPECT_TRUE(healer->isGetParty);
    EXPECT_FALSE(brave->isGetParty);  // not joined: locked for good
    EXPECT_FLOAT_EQ(healer->maxDelayTime, Constants::SKILL_DELAY_TIME_HEALER);
    healer->isSkillStart = false;
    healer->SelfUpdate();
    EXPECT_FLOAT_EQ(healer->delayTime, healer->maxDelayTime);  // not started: no charge
    healer->isSkillStart = brave->isSkillStart = true;
    // Both buttons get the same ten calls with isSkillStart set. The untouched delay of the Brave
    // therefore comes from isGetParty being false.
    for (int i = 0; i < 10; ++i) healer->SelfUpdate(), brave->SelfUpdate();
    EXPECT_FLOAT_EQ(healer->delayTime, healer->maxDelayTime - 10);
    // The fill is the charged share of the cooldown: ten steps done out of maxDelayTime.
    EXPECT_NEAR(healer->useImage->fillAmount, 10 / healer->maxDelayTime, 1e-5);
    EXPECT_TRUE(brave->isDelaing);
    EXPECT_FLOAT_EQ(brave->delayTime, brave->maxDelayTime);

    // Ready: the standby effect and a cut-in line of the hero.
    auto* jm = engine::FindObjectOfType<JikkyouManager>();
    // With two lines queued beforehand, finding the healer's at the front shows that it was not
    // simply appended.
    jm->AddMessage(JikkyouWords{Constants::CharacterID::Maou, 1, 1, "先"}, true, 1, false);
    jm->AddMessage(JikkyouWords{Constants::CharacterID::Maou, 1, 1, "後"}, true, 1, false);
    // One step of cooldown is left, so the next call crosses from cooling to ready.
    healer->delayTime = 1;
    healer->SelfUpdate();
    EXPECT_FALSE(healer->isDelaing);
    EXPECT_TRUE(healer->GetisSkillCanUse());
    EXPECT_TRUE(healer->skillChargeLight->enabled());
    ASSERT_GE(jm->QueueLength(), 2u);
    EXPECT_EQ(jm->reserveJikkyouWord.front().Character, Constants::CharacterID::Healer);

    // SummonSpdUp on a ready button changes nothing; on a cooling one it takes 10 s off.
    healer->SummonSpdUp();
    EXPECT_TRUE(healer->GetisSkillCanUse());
    healer->DelayStart();
    EXPECT_FALSE(healer->skillChargeLight->enabled());
    const float before = healer->delayTime;
    healer->SummonSpdUp();
    // At 30 steps a second, 10 s are 300 steps.
    EXPECT_FLOAT_EQ(healer->delayTime, before - 300);
    // Less than the reduction is left: 10 - 300 would be -290, and the delay must stop at 0.
    healer->delayTime = 10;
    healer->SummonSpdUp();
    EXPECT_FLOAT_EQ(healer->delayTime, 0);
}

TEST_F(SkillButtons, InAChallengeButtonsStartEmptyAndAnOpenedOneIsReadyOnItsNextCall) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    h.Step(1);
    for (SkillButton* b : bm->Buttons()) {
        EXPECT_EQ(b->setSkill, ST::None);
        EXPECT_FALSE(b->isGetParty);
    }
    SkillButton* b = bm->SkillButtonWizard.get();
    b->SkillOpen(ST::Wizard);
    EXPECT_EQ(b->setSkill, ST::Wizard);
    // The cooldown was taken while the button still held no skill (the Brave's), then cut to 66 %.
    EXPECT_FLOAT_EQ(b->maxDelayTime,
                    std::floor(Constants::SKILL_DELAY_TIME_BRAVE * ChaShopData::SkillTimeSpeed() * 0.66f));
    b->isSkillStart = true;
    // A single call makes the button ready although maxDelayTime spans many steps, so the first
    // use after opening does not wait out the cooldown.
    b->SelfUpdate();
    EXPECT_TRUE(b->GetisSkillCanUse());
}

}  // namespace
