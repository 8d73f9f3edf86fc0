/*
 * Checks how the battle director takes a reserved skill, picks its target, runs it and cleans up
 * afterwards. A test joins heroes through the save, puts characters on the field, makes a button
 * ready and reserves the skill; the next step either starts it or drops it. RunSkill covers that
 * path to the end, while tests about refusals or aiming step by hand to look at the states in
 * between. The last test sets two enemy heroes competing for one performer.
 */
#include <algorithm>

#include "DirectorFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/common/state/Main.h"
#include "game/common/tables/ChaLvupData.h"

namespace {

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using SCT = Constants::SkillChallengeType;

class SkillUse : public DirectorTest {
protected:
    void BuildJoined(std::vector<ST> joined, Main::BattleMode mode = Main::BattleMode::Normal) {
        BattlePlan p;
        p.mode = mode;
        p.beforeStart = [joined] {
            for (ST t : joined) SaveDataManager::SaveJoinBraveParty(t);
        };
        Build(p);
        ToBattle();
    }
    // Clears the timer and the flag together, which skips the charging. A used button cools down
    // again, so this is needed before each further use.
    void Ready(SkillButton* b) {
        b->delayTime = 0;
        b->isDelaing = false;
    }
    // False means either that the skill had not started after one step or that it was still
    // running after cap steps. An ASSERT_TRUE on it therefore proves both the start and the end.
    bool RunSkill(ST type, int cap = 600) {
        bm->SkillReserve(type);
        h.Step(1);
        if (!bm->isSkilling) return false;
        return h.StepUntil([&] { return !bm->isSkilling; }, cap);
    }
    int Count(CID id) const {
        int n = 0;
        for (auto& c : bm->controllers) n += c->setID == id;
        return n;
    }
};

TEST_F(SkillUse, WithoutATargetTheSkillIsDroppedSilently) {
    BuildJoined({ST::Brave, ST::Healer});
    Ready(bm->SkillButtonBrave.get());
    Ready(bm->SkillButtonHealer.get());
    auto* audio = engine::AudioSystem::null();
    // Building the battle may already have played clips; clearing the record limits the count
    // below to the two dropped skills.
    audio->ClearEvents();
    for (ST t : {ST::Brave, ST::Healer}) {
        // The field holds neither heroes nor monsters, so both ways of aiming come up empty. The
        // reservation must be gone after one step and not wait for a target to appear.
        bm->SkillReserve(t);
        h.Step(1);
        EXPECT_FALSE(bm->isReserveSkill);
        EXPECT_FALSE(bm->isSkilling);
        EXPECT_FALSE(bm->skillAction->GetisActioning());
    }
    const auto played = audio->PlayedClips();
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("skill")), 0);
}

TEST_F(SkillUse, AHeroWhoHasNotJoinedOrACoolingButtonIsNotUsed) {
    BuildJoined({ST::Fighter});
    Hero(CID::Knight, 6);
    // The two refusals come at different points. A hero who has not joined is turned away by
    // SkillReserve itself, while a cooling button still gets its reservation and is refused in the
    // next step.
    bm->SkillReserve(ST::Brave);  // not joined
    EXPECT_FALSE(bm->isReserveSkill);
    bm->SkillReserve(ST::Fighter);  // joined but cooling down
    EXPECT_TRUE(bm->isReserveSkill);
    h.Step(1);
    EXPECT_FALSE(bm->isSkilling);
}

TEST_F(SkillUse, TheHealerAimsAtTheFrontmostMonsterOthersAtTheFirstHero) {
    BuildJoined({ST::Healer, ST::Brave});
    // Frontmost means the larger x here: 2.5 wins over -1.0, though the other monster was made
    // first. Both are frozen so that the position compared below is still the one aimed at.
    CharacterController* back = Monster(CID::Slime, -1.0f);
    CharacterController* front = Monster(CID::Skelton, 2.5f);
    back->isScreenStop = front->isScreenStop = true;
    Ready(bm->SkillButtonHealer.get());
    bm->SkillReserve(ST::Healer);
    h.Step(1);
    ASSERT_TRUE(bm->isSkilling);
    h.StepUntil([&] { return bm->skillAction->GetAnimCharacter() != nullptr; }, 60);
    EXPECT_FLOAT_EQ(bm->skillAction->GetTaretPosX(), front->GetLocalPos().x);
    EXPECT_TRUE(front->isScreenStop);
    h.StepUntil([&] { return !bm->isSkilling; }, 600);
    EXPECT_FALSE(bm->isSkilling);
    // The end of the skill releases the freeze that was set by hand above.
    EXPECT_FALSE(front->isScreenStop);
    EXPECT_TRUE(bm->SkillButtonHealer->isDelaing);
}

// Ruling G4: a falling hero is no target; with none standing the skill is not used.
TEST_F(SkillUse, OnlyStandingHeroesAreTargets) {
    BuildJoined({ST::Brave});
    CharacterController* falling = Hero(CID::Knight, 4);
    h.Step(2);
    // The damage makes the hero inactive at once, and no step runs between the fall and the
    // reservation.
    falling->HitDamage(100000, 0, CID::Slime, Constants::BADSTATUS::None);
    ASSERT_FALSE(falling->GetisActive());
    Ready(bm->SkillButtonBrave.get());
    bm->SkillReserve(ST::Brave);
    h.Step(1);
    EXPECT_FALSE(bm->isSkilling);
}

TEST_F(SkillUse, AFighterAllyIsReplacedByTheNextFighter) {
    BuildJoined({ST::Fighter});
    CharacterController* hero = Hero(CID::Knight, 7);
    hero->isScreenStop = true;
    Ready(bm->SkillButtonFighter.get());
    ASSERT_TRUE(RunSkill(ST::Fighter));
    ASSERT_EQ(Count(CID::Fighter), 1);
    // A Ref turns false once its object is destroyed, so it can be tested after the second skill,
    // when a raw pointer might dangle.
    engine::Ref<CharacterController> first;
    for (auto& c : bm->controllers)
        if (c->setID == CID::Fighter) first = c.get();
    EXPECT_TRUE(first->GetisPlayer());
    EXPECT_TRUE(bm->SkillButtonFighter->isDelaing);
    Ready(bm->SkillButtonFighter.get());
    ASSERT_TRUE(RunSkill(ST::Fighter));
    EXPECT_EQ(Count(CID::Fighter), 1);
    EXPECT_FALSE(first);  // the earlier ally was removed
}

TEST_F(SkillUse, AManagerAtTheChallengeMaximumSummonsTheSpearmanAndRemovesOnlyEarlierManagers) {
    BuildJoined({}, Main::BattleMode::Challenge);
    // The level is kept by static calls outside the battle, so it is set back before the first
    // summon, which must happen below the maximum.
    ChaLvupData::LvInitialize();
    // The Manager sits on the Fighter's button, which is why that button is made ready before each
    // Manager skill.
    bm->SkillButtonFighter->SkillOpen(ST::Manager);
    h.Step(1);
    CharacterController* hero = Hero(CID::Knight, 7);
    hero->isScreenStop = true;
    Ready(bm->SkillButtonFighter.get());
    ASSERT_TRUE(RunSkill(ST::Manager));
    ASSERT_EQ(Count(CID::Manager1), 1);
    // The second condition ends the loop when the maximum is 0. The assertion after it then
    // reports a level that did not reach the top.
    while (!ChaLvupData::isCLvMax(SCT::SkillManager) && ChaLvupData::CLvMax(SCT::SkillManager) > 0)
        ChaLvupData::LvUp(SCT::SkillManager);
    ASSERT_TRUE(ChaLvupData::isCLvMax(SCT::SkillManager));
    Ready(bm->SkillButtonFighter.get());
    ASSERT_TRUE(RunSkill(ST::Manager));
    // The three uses give one Manager1, then one Manager2 in its place, then a second Manager2
    // beside the first.
    EXPECT_EQ(Count(CID::Manager1), 0);
    EXPECT_EQ(Count(CID::Manager2), 1);
    Ready(bm->SkillButtonFighter.get());
    ASSERT_TRUE(RunSkill(ST::Manager));
    EXPECT_EQ(Count(CID::Manager2), 2);  // a spearman is not a chief manager: it stays
}

// Ruling G7: a second enemy Wizard's special waits while the performer is busy, then fires.
TEST_F(SkillUse, AnEnemySpecialWaitsForTheBusyPerformerAndIsNotLost) {
    Build();
    ToBattle();
    bm->enemySkillAction->InitEffect(ST::Wizard, false);
    CharacterController* a = Hero(CID::Wizard, 8);
    CharacterController* b = Hero(CID::Wizard, 9);
    h.Step(2);
    using SF = CharacterController::SkillFase;
    // Both heroes ask in the same step, so the performer can accept one of them and the other has
    // to keep its Attack phase.
    a->skillFase = SF::Attack;
    b->skillFase = SF::Attack;
    h.Step(1);
    EXPECT_TRUE(bm->enemySkillAction->isEnemyBusy());
    EXPECT_EQ(a->skillFase, SF::End);
    EXPECT_EQ(b->skillFase, SF::Attack);  // waiting
    // Leaving Attack shows that the waiting request was taken up later, without being set again.
    ASSERT_TRUE(h.StepUntil([&] { return b->skillFase != SF::Attack; }, 300));
    EXPECT_EQ(b->skillFase, SF::End);
    EXPECT_NE(a->skillFase, SF::End);  // the first one got its SkillEnd
}

}  // namespace
