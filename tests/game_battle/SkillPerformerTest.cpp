/*
 * Runs SkillAction on its own and records when, where and how hard each skill hits. A test
 * prepares the effects where the skill needs them, starts the skill and then calls SelfUpdate once
 * per frame followed by a scene step, until the action ends or a cap is reached. A hit shows up as
 * a positive skillDamage, which the caller has to clear. Player skills are watched through
 * GetisActionEnd and enemy skills through isEnemyBusy.
 */
#include <cmath>

#include "DirectorFixture.h"
#include "game/battle/skills/SkillAction.h"
#include "game/common/state/Main.h"
#include "game/common/tables/ChaShopData.h"

namespace {

using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using AP = Constants::AnimationPattern;

// One hit as the caller sees it. The step counts from 1 at the first SelfUpdate after the loop
// starts, so tests compare differences between steps more than the numbers themselves.
struct Hit {
    int step;
    int damage;
    float centre;
    int blow;
};

// A performer of its own in the battle scene, stepped once per frame like the director does.
class Performer : public DirectorTest {
protected:
    void SetUp() override {
        Build();
        ToBattle();
    }
    // Collects hits until done() holds or cap steps have passed. The caller can't tell the two
    // apart from the result, so tests check the end flag afterwards.
    std::vector<Hit> Play(SkillAction& a, int cap, const std::function<bool()>& done) {
        std::vector<Hit> hits;
        for (int s = 1; s <= cap && !done(); ++s) {
            a.SelfUpdate();
            if (a.skillDamage > 0) {
                hits.push_back({s, a.skillDamage, a.GetTaretPosX(), a.GetBlowType()});
                // Takes the place of whoever applies the damage. Left standing, the same value
                // would be recorded again on the next step.
                a.skillDamage = 0;
            }
            h.Step(1);
        }
        return hits;
    }
    // The goal lies on the far side of the target: 12 for a player's skill aimed to the right,
    // -2.4 for an enemy's aimed to the left.
    SkillAction Make(float goalX) { return SkillAction(bm->charaAnim.get(), bm->soundManager.get(), goalX); }
};

TEST_F(Performer, ABraveMakesThreeSlashesHittingAtTheTargetThenTwiceFurtherOn) {
    SkillAction a = Make(12);
    a.InitEffect(ST::Brave, true);
    ASSERT_EQ(a.braveSlashEffect.size(), 3u);
    a.ActioningFlgOn();
    // The hit centre starts from the third argument, 4.5, and not from the second, 4.0.
    a.SkillStart(ST::Brave, 4.0f, 4.5f);
    const auto hits = Play(a, 900, [&] { return a.GetisActionEnd(); });
    ASSERT_TRUE(a.GetisActionEnd());
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_FLOAT_EQ(hits[0].centre, 4.5f);
    // The centre moves on once, by 1.2, before the second slash. The third lands at the same 5.7.
    EXPECT_FLOAT_EQ(hits[1].centre, 4.5f + 1.2f);
    EXPECT_FLOAT_EQ(hits[2].centre, 4.5f + 1.2f);
    EXPECT_EQ(hits[1].step - hits[0].step, 5);
    EXPECT_EQ(hits[2].step - hits[1].step, 5);
    for (const Hit& x : hits) {
        EXPECT_EQ(x.blow, 8);
        EXPECT_GT(x.damage, 0);
    }
    EXPECT_EQ(a.GetAnimCharacter(), nullptr);  // the Brave left
}

TEST_F(Performer, AWizardsMeteorsLandSixStepsApartBetweenTargetAndGoal) {
    SkillAction a = Make(12);
    a.InitEffect(ST::Wizard, true);
    ASSERT_EQ(a.wizardMagicEffects.size(), 6u);
    a.ActioningFlgOn();
    a.SkillStart(ST::Wizard, 3.0f, 3.5f);
    // The camera flags are gathered over the whole run, so a flag raised for a single step still
    // counts. Play does not watch them, hence the loop written out here.
    bool cameraOut = false, cameraBack = false;
    std::vector<Hit> hits;
    for (int s = 1; s <= 900 && !a.GetisActionEnd(); ++s) {
        a.SelfUpdate();
        cameraOut |= a.isCameraMove_PlayerSkill;
        cameraBack |= a.isCameraMoveBack_PlayerSkill;
        if (a.skillDamage > 0) {
            hits.push_back({s, a.skillDamage, a.GetTaretPosX(), a.GetBlowType()});
            a.skillDamage = 0;
        }
        h.Step(1);
    }
    ASSERT_TRUE(a.GetisActionEnd());
    ASSERT_EQ(hits.size(), 6u);
    for (size_t i = 0; i < hits.size(); ++i) {
        EXPECT_GE(hits[i].centre, 3.5f);
        EXPECT_LE(hits[i].centre, 12.0f);
        EXPECT_EQ(hits[i].blow, 4);
        if (i > 0) {
            EXPECT_EQ(hits[i].step - hits[i - 1].step, 6);
        }
    }
    EXPECT_TRUE(cameraOut);
    EXPECT_TRUE(cameraBack);
}

// The enemy Wizard has three meteors and throws exactly those, never one past them.
TEST_F(Performer, AnEnemyWizardThrowsItsThreeMeteors) {
    // The goal is left of the hero, so the landing range runs from 8.0 down to -2.4.
    SkillAction a = Make(-2.4f);
    a.InitEffect(ST::Wizard, false);
    ASSERT_EQ(a.wizardMagicEffects.size(), 3u);
    a.magicLength = 6;  // what a player's skill would leave behind
    CharacterController* hero = Hero(CID::Wizard, 8);
    a.EnemySkillStart(ST::Wizard, 8.0f, hero, false);
    EXPECT_EQ(a.magicLength, SkillAction::MAGIC_LENGTH_ENEMY);
    const auto hits = Play(a, 600, [&] { return !a.isEnemyBusy(); });
    EXPECT_FALSE(a.isEnemyBusy());
    ASSERT_EQ(hits.size(), 3u);
    // At 30 steps a second 0.25 s is 7.5 steps, taken as 8, so the first landing is expected at
    // step 14, give or take one.
    EXPECT_NEAR(hits[0].step, 6 + 8, 1);  // the first meteor starts 6 steps in and lands 0.25 s later
    EXPECT_EQ(hits[2].step - hits[1].step, 6);
    for (const Hit& x : hits) {
        EXPECT_LE(x.centre, 8.0f);
        EXPECT_GE(x.centre, -2.4f);
    }
}

// The hero that used an enemy skill may fall meanwhile: the skill plays out and reaches no one.
TEST_F(Performer, AnEnemyBravesSkillEndsSafelyWhenItsHeroIsGone) {
    SkillAction a = Make(-2.4f);
    a.InitEffect(ST::Brave, false);
    CharacterController* hero = Hero(CID::Brave, 8, 2);
    a.EnemySkillStart(ST::Brave, 8.0f, hero, false);
    // No end condition, so exactly 60 steps run before the hero is removed. Hits from this part
    // and the later one are added up, and the total must be three wherever the cut falls.
    const auto first = Play(a, 60, [] { return false; });
    bm->controllers.clear();  // the hero is gone
    EXPECT_FALSE(a.enemyCC);
    const auto hits = Play(a, 600, [&] { return !a.isEnemyBusy(); });
    EXPECT_FALSE(a.isEnemyBusy());
    EXPECT_EQ(first.size() + hits.size(), 3u);
    // All three slashes may have landed before the removal, which leaves no later position to
    // check.
    if (!hits.empty()) {
        // An enemy's slash moves left: 8.0 - 1.2 = 6.8, the mirror of the player's.
        EXPECT_FLOAT_EQ(hits.back().centre, 8.0f - 1.2f);
    }
}

TEST_F(Performer, TheHealerSignalsOnceAfterItsAttackThenGoesDownAndLeaves) {
    SkillAction a = Make(12);
    a.ActioningFlgOn();
    a.SkillStart(ST::Healer, 1.0f, 1.0f);
    int signal = 0, down = 0, ended = 0, attackEnd = 0;
    for (int s = 1; s <= 900 && !a.GetisActionEnd(); ++s) {
        // Read before the update, so a change of animation made by this very call can be seen.
        const AP before = a.currentAnim;
        a.SelfUpdate();
        if (a.skillDamage > 0) {
            // The healer reports 1 as a signal and not as an amount of damage. Checking signal
            // against 0 first makes a second report fail.
            EXPECT_EQ(a.skillDamage, 1);
            EXPECT_EQ(signal, 0);
            signal = s;
            a.skillDamage = 0;
        }
        if (before == AP::Attack && a.currentAnim == AP::Down) down = s;
        if (before == AP::Attack && attackEnd == 0 && a.animRoot && !a.animRoot->IsPlaying()) attackEnd = s;
        h.Step(1);
        ended = s;
    }
    ASSERT_TRUE(a.GetisActionEnd());
    ASSERT_GT(signal, 0);
    // The signal step is number 1 of the 20, so a signal at step 40 would put the change to Down
    // at step 59.
    EXPECT_EQ(down - signal, 19);  // 20 steps counted from the first step after the attack
    EXPECT_GT(ended, down);
}

TEST_F(Performer, TheFighterHitsOnTheNinthStepOfItsEntranceAndStays) {
    SkillAction a = Make(12);
    a.ActioningFlgOn();
    a.SkillStart(ST::Fighter, 2.0f, 2.5f);
    int spawnStart = 0;
    std::vector<Hit> hits;
    for (int s = 1; s <= 600 && !a.GetisActionEnd(); ++s) {
        a.SelfUpdate();
        // Steps start at 1, so 0 can stand for an entrance not seen yet, and the first Spawn step
        // is kept.
        if (!spawnStart && a.currentAnim == AP::Spawn) spawnStart = s;
        if (a.skillDamage > 0) {
            hits.push_back({s, a.skillDamage, a.GetTaretPosX(), a.GetBlowType()});
            a.skillDamage = 0;
        }
        h.Step(1);
    }
    ASSERT_TRUE(a.GetisActionEnd());
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].step - spawnStart, 9);
    EXPECT_EQ(hits[0].blow, 7);
    EXPECT_FLOAT_EQ(hits[0].centre, 2.5f);
    EXPECT_NE(a.GetAnimCharacter(), nullptr);  // kept for the ally
}

}  // namespace
