/*
 * Steps a simulated battle forward by exact numbers of fixed steps and compares the characters'
 * health, phase, position and clips with what the rules predict. A typical test makes characters,
 * lets them settle, turns targeting off so that the loop hands out no targets, and then starts a
 * fight or a hit by hand. Checks often come in pairs, one step before an event and one on it, so a
 * shift in timing by a single step fails. Characters are owned by the controllers list and the
 * tests hold raw pointers to them, so a pointer is good only as long as its character stays in
 * that list.
 */
#include <cmath>

#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/HPController.h"
#include "game/common/tables/ChaLvupData.h"
#include "game_battle/BattleField.h"

using Combat = BattleField;

namespace {

// Puts `attacker` into a fight with `targets`, as the director does.
void Engage(CC* attacker, std::initializer_list<CC*> targets) {
    // The handle and the id of a target go into two parallel lists, so both are pushed together
    // and in the same order. The attack starts after the loop, when the lists are complete.
    for (CC* t : targets) {
        attacker->enemyMonster.emplace_back(t);
        attacker->enemyIDs.push_back(t->charaID);
    }
    attacker->AnimationToAttack();
}

}  // namespace

// The attack cycle: when hits land, whom they reach, and when the fight ends.
TEST_F(Combat, AttackCycle) {
    struct Row {
        const char* what;
        std::function<void(BattleField&)> run;
    };
    // The rows share one fixture and run in this order. The loop at the end of the test clears the
    // field between them.
    const Row rows[] = {
        {"single target: a hit on the pattern step, the next cycle after the clip",
         [](BattleField& f) {
             CC* s = f.Make(CID::Slime, true, 1);
             CC* k = f.Make(CID::Knight, false, 1, 9);
             f.Settle();
             k->isScreenStop = true;  // the target stands still
             const int hp = k->currentHP;
             Engage(s, {k});
             // Nine steps without damage and one with it pin the first hit to step 10. The 31
             // steps that follow reach step 41, by which time exactly one more hit has landed.
             f.h.Step(9);
             EXPECT_EQ(k->currentHP, hp);
             f.h.Step(1);
             EXPECT_EQ(k->currentHP, hp - s->power) << "first hit on step 10";
             EXPECT_EQ(s->m_Step, CC::Step::Attack);
             f.h.Step(31);
             EXPECT_EQ(k->currentHP, hp - 2 * s->power) << "a new cycle once the clip has ended";
             ASSERT_EQ(s->enemyMonster.size(), 1u);
         }},
        {"wide attacker: every target takes every hit",
         [](BattleField& f) {
             CC* d = f.Make(CID::Dragon, true, 1);
             CC* a = f.Make(CID::Knight, false, 1, 9);
             CC* b = f.Make(CID::Warrior, false, 1, 10);
             f.Settle();
             a->isScreenStop = b->isScreenStop = true;
             // Stamina this high keeps the hits from staggering the two targets. A stagger would
             // throw them into the air and change their phase in the middle of the count.
             a->maxStamina = a->currentStamina = b->maxStamina = b->currentStamina = 100000;
             const int ha = a->currentHP, hb = b->currentHP;
             Engage(d, {a, b});
             // Three hits fall within 46 steps, and the full power is taken from each target
             // rather than shared between them.
             f.h.Step(46);
             EXPECT_EQ(a->currentHP, ha - 3 * d->power);
             EXPECT_EQ(b->currentHP, hb - 3 * d->power);
             EXPECT_EQ(d->enemyMonster.size(), 2u);
         }},
        {"no targets left: the fight ends when the clip has ended",
         [](BattleField& f) {
             CC* k = f.Make(CID::Knight, false, 1, 9);
             CC* s = f.Make(CID::Slime, true, 1);
             f.Settle();
             // With a break frame of 0 the fight lasts as long as the clip. The next row sets 12
             // and sees the fight end on step 12.
             k->atkBreakFrame = 0;
             Engage(k, {s});
             // OnDestroy runs before the controller is erased. The slime was made second, so it
             // sits at index 1, and the knight's handle to it turns empty while the attack is
             // still playing.
             s->OnDestroy();
             f.controllers.erase(f.controllers.begin() + 1);  // the target is removed
             f.h.Step(5);
             EXPECT_TRUE(k->enemyMonster.empty()) << "the empty handle is let go";
             EXPECT_EQ(k->m_Step, CC::Step::Attack) << "the clip still plays";
             // The phase changes some steps after the target list has emptied, so the two events
             // are checked apart. The 40 steps are a cap, not an expected time.
             EXPECT_TRUE(f.h.StepUntil([&] { return k->m_Step == CC::Step::Move; }, 40));
             EXPECT_FALSE(k->isBattle);
             EXPECT_FALSE(k->IsAnimationPlay() && k->lastPlayedClip() == "knight_attack");
         }},
        {"no targets left: a break frame ends the fight before the clip does",
         [](BattleField& f) {
             CC* k = f.Make(CID::Knight, false, 1, 9);
             f.Settle();
             k->atkBreakFrame = 12;
             // There is no target to engage here, so the fight flag is set by hand before the
             // attack starts.
             k->isBattle = true;
             k->AnimationToAttack();
             f.h.Step(11);
             EXPECT_EQ(k->m_Step, CC::Step::Attack);
             f.h.Step(1);
             EXPECT_EQ(k->m_Step, CC::Step::Move);
         }},
        {"shooter: nothing on its hit step, the hit on the arrow's arrival",
         [](BattleField& f) {
             CC* a = f.Make(CID::Archer, false, 1, 1.5f);
             CC* s = f.Make(CID::Slime, true, 1);
             f.Settle();
             // Both are held for one step and then the shooter alone is released, so the slime
             // stays where the arrow is sent.
             s->isScreenStop = true;
             a->isScreenStop = true;
             f.h.Step(1);
             a->isScreenStop = false;
             // The loop hands the target back each time the shooter leaves its fight.
             f.targeting = true;
             const int hp = s->currentHP;
             Engage(a, {s});
             // After 13 steps the pattern counter has moved on to 1 while the health is unchanged.
             // That separates the moment of shooting from the moment of damage, which follows
             // within 90 steps.
             f.h.Step(13);
             EXPECT_EQ(s->currentHP, hp) << "the arrow is still on its way";
             EXPECT_EQ(a->atkPatternCnt, 1) << "its hit step has passed";
             EXPECT_TRUE(f.h.StepUntil([&] { return s->currentHP < hp; }, 90));
             EXPECT_EQ(s->currentHP, hp - a->power);
         }},
        {"Dragon against a Shield: the breath stops at the shield",
         [](BattleField& f) {
             CC* d = f.Make(CID::Dragon, true, 1);
             CC* sh = f.Make(CID::Shield, false, 1, 9);
             CC* k = f.Make(CID::Knight, false, 1, 9);
             f.Settle();
             f.targeting = false;
             sh->isScreenStop = k->isScreenStop = true;
             sh->maxStamina = sh->currentStamina = k->maxStamina = k->currentStamina = 100000;
             const float dx = d->GetPos().x;
             // The shield stands 2 units from the dragon and the knight 4. Both start as targets,
             // but the reach is cut to the shield's distance of 2, so the knight at 4 drops out of
             // the list.
             sh->GetTransform()->SetPosition(engine::Vector3(dx + 2.0f, sh->GetPos().y, 0));
             k->GetTransform()->SetPosition(engine::Vector3(dx + 4.0f, k->GetPos().y, 0));
             Engage(d, {sh, k});
             f.h.Step(20);
             EXPECT_NEAR(d->attackRange, 2.0f, 1e-4);
             EXPECT_EQ(d->blessManager->currentBlessMax, 1);
             ASSERT_EQ(d->enemyMonster.size(), 1u) << "the knight beyond the shield is out of reach";
             EXPECT_EQ(d->enemyOne(), sh);
         }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The shooter row turns targeting on, so it is switched off again before each row.
        targeting = false;
        r.run(*this);
        // OnDestroy is called on the characters while they still exist, and clearing the list then
        // frees them. Pointers from the finished row are dead after this.
        for (auto& p : controllers) p->OnDestroy();
        controllers.clear();
        h.Step(1);
    }
}

TEST_F(Combat, StaggerLosesNoMoreStaminaUntilItLands) {
    CC* k = Make(CID::Knight, false, 1, 9);
    CC* s = Make(CID::Slime, true, 1);
    Settle();
    targeting = false;
    Engage(k, {s});
    const int hp = k->currentHP;
    // The second argument is the stamina loss. Passing all the stamina the knight has left
    // triggers the stagger, which also refills the stamina, drops the targets and ends the fight.
    k->HitDamage(1, static_cast<int16_t>(k->currentStamina), CID::Slime, Constants::BADSTATUS::None);
    EXPECT_EQ(k->m_Step, CC::Step::Damage);
    EXPECT_EQ(k->stanCheckCnt, 15);
    EXPECT_FLOAT_EQ(k->accelY, 0.25f);
    EXPECT_EQ(k->currentStamina, k->maxStamina);
    EXPECT_TRUE(k->enemyMonster.empty());
    EXPECT_FALSE(k->isBattle);
    // Health is still lost during a stagger, 1 and then 2 for a total of 3, while the stamina loss
    // of 30000 is ignored. Without that rule a second hit could restart the stagger in mid-air.
    k->HitDamage(2, 30000, CID::Slime, Constants::BADSTATUS::None);
    EXPECT_EQ(k->currentHP, hp - 3);
    EXPECT_EQ(k->currentStamina, k->maxStamina) << "no stamina lost while staggered";
    const float y0 = k->GetPos().y;
    // The first step lifts the knight by the whole upward speed of 0.25 set by the hit.
    h.Step(1);
    EXPECT_NEAR(k->GetPos().y, y0 + 0.25f, 1e-4);
    EXPECT_FALSE(k->NextEnemySetCheck()) << "no targets while staggered";
    // One bounce, then it walks again.
    EXPECT_TRUE(h.StepUntil([&] { return k->m_Step == CC::Step::Move; }, 60));
    // The counter is back at 0 and the height is exactly that of the ground, so no remainder of
    // the bounce is carried into the walk.
    EXPECT_EQ(k->stanCheckCnt, 0);
    EXPECT_FLOAT_EQ(k->GetPos().y, k->fieldGroundChangedY);
}

TEST_F(Combat, DeathOfAHeroFadesOutAndOfAMonsterAtLanding) {
    CC* k = Make(CID::Knight, false, 1, 9);
    CC* s = Make(CID::Slime, true, 1);
    Settle();
    targeting = false;
    // Damage equal to the remaining health is enough to kill. The dead flags are set inside the
    // call, before any step has run.
    k->HitDamage(k->currentHP, 0, CID::Slime, Constants::BADSTATUS::None);
    EXPECT_FALSE(k->isActive);
    EXPECT_TRUE(k->isOnceCheckDead);
    EXPECT_EQ(k->m_Step, CC::Step::Dead);
    EXPECT_FLOAT_EQ(k->accelY, 0.225f);
    h.Step(1);
    EXPECT_FALSE(k->HPGauge) << "the gauge is gone, and nothing places it";
    EXPECT_TRUE(h.StepUntil([&] { return k->m_Step == CC::Step::DeadTransparent; }, 60));
    EXPECT_EQ(k->lastPlayedClip(), "knight_down");
    // The fade takes a second, then the loop removes it.
    EXPECT_TRUE(Alive(k));
    // At 30 steps a second the fade lasts about 30 steps, so the hero is still there after 25 and
    // gone within 15 more.
    h.Step(25);
    EXPECT_TRUE(Alive(k));
    EXPECT_TRUE(h.StepUntil([&] { return !Alive(k); }, 15));
    // Damage above the remaining health kills as well. The monster is removed without the fading
    // phase being waited for, and the counter then shows one removal for each of the two.
    s->HitDamage(s->currentHP + 5, 0, CID::Knight, Constants::BADSTATUS::None);
    EXPECT_TRUE(h.StepUntil([&] { return !Alive(s); }, 60));
    EXPECT_EQ(removed, 2);
}

TEST_F(Combat, KillingTheBossOfANormalBattleSoundsTheFinish) {
    CC* b = Make(CID::Knight, false, 1, 9);
    b->SetBoss(engine::Instantiate(BattleTemplates::Crown, nullptr));
    Settle();
    // A hit that leaves the boss alive gives the ordinary hit sound and records who struck. The
    // next call takes the rest of the health and switches to the finishing sound, with a higher
    // launch of 0.3 against 0.225 for an ordinary hero.
    b->HitDamage(1, 0, CID::Slime, Constants::BADSTATUS::None);
    EXPECT_EQ(b->soundType, CC::SoundType::Hit);
    EXPECT_EQ(b->hitSoundToAttackEnemyID, CID::Slime);
    b->HitDamage(b->currentHP, 0, CID::Slime, Constants::BADSTATUS::None);
    EXPECT_EQ(b->soundType, CC::SoundType::FinishHit);
    EXPECT_FLOAT_EQ(b->accelY, 0.3f);
    // Clearing the record here means that the last sound found below was made during the fall and
    // not by the blows.
    sounds.clear();
    EXPECT_TRUE(h.StepUntil([&] { return b->m_Step == CC::Step::DeadTransparent; }, 90));
    h.Step(1);
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.back().type, CC::SoundType::FinishDown);
    // The crown given to the boss at the start is hidden once it is down.
    EXPECT_FALSE(b->kingMark->activeSelf());
}

// Five ticks of 2 % (rounded up) over 150 steps, the last as the poison ends; a second dose
// meanwhile neither renews it nor builds up.
TEST_F(Combat, PoisonTicksFiveTimes) {
    CC* k = Make(CID::Knight, false, 1, 9);
    Settle();
    k->isScreenStop = false;
    stepping = true;
    targeting = false;
    k->maxHP = k->currentHP = 1000;
    // A dose equal to the resistance is enough to start the poison at once, with the full count of
    // 150.
    k->BadStatusUp(Constants::BADSTATUS::Poison, k->poisonResist);
    ASSERT_EQ(k->poisonCnt, 150);
    EXPECT_TRUE(Player(k)->hasAddedColor());
    // With 1000 health, 2 % gives 20 a tick, so the five ticks take 100 in all.
    const int tick = static_cast<int>(std::ceil(1000 * 0.02f));
    // The step of each change in health is recorded, so an extra, missing or late tick shows up in
    // the final comparison with 30, 60, 90, 120 and 150.
    std::vector<int> tickSteps;
    int hp = k->currentHP;
    for (int step = 1; step <= 160; ++step) {
        // Step 40 lies between the first two ticks. The build-up value staying at 0 shows that the
        // dose was dropped and not saved for later.
        if (step == 40) {
            k->BadStatusUp(Constants::BADSTATUS::Poison, 1000);
            EXPECT_EQ(k->badPoisonDamage, 0);
        }
        h.Step(1);
        if (k->currentHP != hp) {
            EXPECT_EQ(hp - k->currentHP, tick);
            tickSteps.push_back(step);
            hp = k->currentHP;
        }
    }
    EXPECT_EQ(tickSteps, (std::vector<int>{30, 60, 90, 120, 150}));
    EXPECT_FALSE(Player(k)->hasAddedColor()) << "the colour is back";
}

// Paralysis pauses the figure and shakes it in place instead of walking, for 30 steps.
TEST_F(Combat, ParalysisShakes) {
    CC* k = Make(CID::Knight, false, 1, 9);
    Settle();
    targeting = false;
    k->BadStatusUp(Constants::BADSTATUS::Paralysis, k->paralysisResist);
    ASSERT_EQ(k->paralysisCnt, 30);
    EXPECT_TRUE(Player(k)->isPaused());
    const float x0 = k->GetLocalPos().x;
    h.Step(1);
    EXPECT_NEAR(k->GetLocalPos().x, x0 - 0.05f, 1e-5) << "count 29: left";
    h.Step(1);
    EXPECT_NEAR(k->GetLocalPos().x, x0, 1e-5) << "count 28: right";
    // These 28 steps complete the 30. Moves to the left and right cancel in pairs, so after an
    // even number of steps the figure is back at its starting x.
    h.Step(28);
    EXPECT_EQ(k->paralysisCnt, 0);
    EXPECT_NEAR(k->GetLocalPos().x, x0, 1e-5) << "no walking while paralysed";
    EXPECT_FALSE(Player(k)->isPaused());
    h.Step(1);
    EXPECT_LT(k->GetLocalPos().x, x0) << "walks again";
}

// The Fighter ally loses 3.34 % of its health every 30 steps, with no number shown.
TEST_F(Combat, FighterHunger) {
    // The fighter is put together by hand because it is set up through SetSkillCharacterAnim and
    // not as an ordinary wave character.
    auto c = std::make_unique<CC>();
    c->setID = CID::Fighter;
    c->charaID = ++charaCnt;
    engine::GameObject* fig = engine::Instantiate("fighter", playerRoot->transform());
    fig->transform()->localPosition = engine::Vector3(0, 2.7f, 0);
    h.Step(1);
    ASSERT_TRUE(c->SetSkillCharacterAnim(fig, 0, 2.7f, BattleTemplates::HitEffect, Queue()));
    c->dAnim = numbers.get();
    c->goalTrans = playerGoal->transform();
    // The raw pointer is taken before the owner is moved into the list, since the local owner is
    // empty afterwards.
    CC* f = c.get();
    controllers.push_back(std::move(c));
    const int hp = f->currentHP;
    // The loss is worked out from the maximum, not from the current health, and rounded up: a
    // maximum of 1000 gives 33.4 and so 34. Both ticks are therefore equal.
    const int tick = static_cast<int>(std::ceil(static_cast<float>(f->maxHP) * 0.0334f));
    // The step run during the setup does not count, because the fighter was not yet in the list.
    // The first loss comes on step 30 from here.
    h.Step(29);
    EXPECT_EQ(f->currentHP, hp);
    h.Step(1);
    EXPECT_EQ(f->currentHP, hp - tick);
    h.Step(30);
    EXPECT_EQ(f->currentHP, hp - 2 * tick);
    EXPECT_TRUE(numbers->animationTexts.empty()) << "hunger shows no number";
}

// A blow sends a hero flying right; past its limit a fast blow costs it 10 % once.
TEST_F(Combat, BlowPastTheLimitHurtsOnce) {
    CC* k = Make(CID::Knight, false, 1, 9);
    Settle();
    targeting = false;
    // The limit lies half a unit to the right of the start. The blow has not been charged for
    // after one step and has after two.
    k->setKnockbackMax = k->GetLocalPos().x + 0.5f;
    const int hp = k->currentHP;
    k->Blow(CC::BLOW_TYPE::GIGANT_X_SMALL_Y);
    EXPECT_TRUE(k->isBlowing);
    h.Step(1);
    EXPECT_EQ(k->currentHP, hp) << "still inside its limit";
    h.Step(1);
    // The loss is a tenth of the maximum with the fraction cut off, so a maximum of 55 costs 5.
    // Sideways motion stops at the same moment, while the blow itself goes on until a later step.
    EXPECT_EQ(k->currentHP, hp - static_cast<int>(static_cast<float>(k->maxHP) * 0.1f));
    EXPECT_FLOAT_EQ(k->blowMoveX, 0);
    h.Step(10);
    EXPECT_EQ(k->currentHP, hp - static_cast<int>(static_cast<float>(k->maxHP) * 0.1f)) << "once";
    EXPECT_TRUE(h.StepUntil([&] { return !k->isBlowing; }, 30));
}

// A Shield whose target has fallen lets it go and walks on, though it deals nothing.
TEST_F(Combat, ShieldLetsAFallenTargetGo) {
    CC* sh = Make(CID::Shield, false, 1, 5);
    CC* s = Make(CID::Slime, true, 1);
    Settle();
    targeting = false;
    Engage(sh, {s});
    h.Step(3);
    // The kill is dealt from outside because the shield's own attack would not bring the slime
    // down.
    s->HitDamage(s->currentHP, 0, CID::Knight, Constants::BADSTATUS::None);
    EXPECT_TRUE(h.StepUntil([&] { return !Alive(s); }, 60));
    EXPECT_TRUE(h.StepUntil([&] { return sh->m_Step == CC::Step::Move; }, 60)) << "it walks on";
    const float x = sh->GetPos().x;
    // Heroes walk towards smaller x, so a falling value means that it is advancing again.
    h.Step(5);
    EXPECT_LT(sh->GetPos().x, x);
}

// The challenge's game speed scales walking and lane changes, not the hit timing; it is
// the present factor, never compounded; a status reset keeps the health fraction.
TEST_F(Combat, GameSpeedUpScalesWalkingOnly) {
    // Challenge mode is set and the levels are reset before any character is made, so the first
    // factor read is a plain 1.
    Main::SetChallengeBattle();
    ChaLvupData::LvInitialize();
    CC* s = Make(CID::Slime, true, 1);
    CC* k = Make(CID::Knight, false, 1, 12);
    EXPECT_FLOAT_EQ(s->chaSpeedup, 1.0f);
    ChaLvupData::LvUp(Constants::SkillChallengeType::GameSpeedUp);
    for (auto& c : controllers) c->CharacterSpeedUp();
    // The second round repeats the first on purpose. A factor multiplied in each time would reach
    // 1.69 instead of staying at 1.3.
    for (auto& c : controllers) c->CharacterSpeedUp();
    EXPECT_FLOAT_EQ(s->chaSpeedup, 1.3f) << "never compounded";
    CC* later = Make(CID::Skelton, true, 1);
    EXPECT_FLOAT_EQ(later->chaSpeedup, 1.3f) << "characters made later get it too";
    targeting = false;
    h.Step(3);
    const float x = k->GetPos().x;
    h.Step(1);
    // The difference is signed: speed carries the direction, and a hero's walk lowers x.
    EXPECT_NEAR(k->GetPos().x - x, k->speed * 1.3f, 1e-5);
    // Lane change at the same factor.
    EXPECT_TRUE(h.StepUntil([&] { return !s->isSpawnGroundTouch; }, 100));
    s->moveStat = CC::FIELD_MOVE_STAT::DOWN;
    // The lane is put a full unit below so that one step cannot reach it and be cut short. Moving
    // between lanes goes at half the walking speed, times the same factor.
    s->fieldPlayerCharaMoveY = s->GetPos().y - 1;  // a lane far below
    const float y = s->GetPos().y;
    h.Step(1);
    EXPECT_NEAR(y - s->GetPos().y, 0.5f * s->speed * 1.3f, 1e-5);
    // Hits stay in steps.
    CC* target = Make(CID::Warrior, false, 1, 12);
    h.Step(2);
    target->isScreenStop = true;
    target->maxStamina = target->currentStamina = 100000;
    const int hp = target->currentHP;
    s->enemyMonster.emplace_back(target);
    s->enemyIDs.push_back(target->charaID);
    s->AnimationToAttack();
    // The first hit falls on step 10 again, just as at factor 1 in the attack cycle test.
    h.Step(9);
    EXPECT_EQ(target->currentHP, hp);
    h.Step(1);
    EXPECT_LT(target->currentHP, hp);
    // A reset of the monster factors keeps the speed factor and the health fraction.
    s->currentHP = s->maxHP / 2;
    const int oldMax = s->maxHP;
    ChaLvupData::LvUp(Constants::SkillChallengeType::MonsterHp);
    s->MonsterStatuReset();
    EXPECT_GT(s->maxHP, oldMax);
    // The health is scaled to the new maximum, cut to a whole number and kept at 1 or more. A new
    // maximum of 130 would give 65.
    EXPECT_EQ(s->currentHP, std::max(1, static_cast<int>(0.5 * s->maxHP)));
    EXPECT_FLOAT_EQ(s->chaSpeedup, 1.3f);
    const int heroMax = k->maxHP;
    k->MonsterStatuReset();
    EXPECT_EQ(k->maxHP, heroMax) << "heroes keep theirs";
}

// Healing fills up to the maximum; the gauge follows and keeps its fill at 0 health.
TEST_F(Combat, HealAndGauge) {
    CC* k = Make(CID::Knight, false, 1, 9);
    Settle();
    k->currentHP = 1;
    k->Heal(0.5f);
    // The share healed is taken from the maximum and cut to a whole number: from 1 health, half of
    // 101 adds 50 and gives 51.
    EXPECT_EQ(k->currentHP, 1 + static_cast<int>(static_cast<float>(k->maxHP) * 0.5f));
    // A full heal on top of that would pass the maximum, so this one tests the cap.
    k->Heal(1.0f);
    EXPECT_EQ(k->currentHP, k->maxHP);
    EXPECT_FLOAT_EQ(k->hpController->Fill(), 1.0f);
}

// The special-move phases the director drives: firing, used, and the enemy skill's end.
TEST_F(Combat, SpecialMovePhases) {
    targeting = false;
    CC* healer = Make(CID::Healer, false, 1, 8);
    CC* brave = Make(CID::Brave, false, 2, 10);
    CC* wizard = Make(CID::Wizard, false, 1, 9);
    h.Step(2);
    // A never-moving hero charges while standing and fires when its chant runs out.
    healer->skillChantFrame = 2;
    h.Step(2);
    EXPECT_EQ(healer->skillFase, CC::SkillFase::Attack);
    EXPECT_TRUE(healer->GetIsSkillUse());
    healer->SkillUsed();
    EXPECT_EQ(healer->skillFase, CC::SkillFase::Start);
    EXPECT_EQ(healer->skillChantFrame, healer->skillChantFrameMax);
    EXPECT_EQ(healer->lastPlayedClip(), "healer_attack") << "its standing pose again";
    EXPECT_EQ(healer->lastEndCut(), 13);
    // The chant is emptied and the attack pose set by hand, so no steps have to be run. Unlike the
    // healer, the Brave waits in the End phase until SkillEnd is called.
    brave->skillChantFrame = 0;
    brave->AnimChange(AP::Attack);
    ASSERT_TRUE(brave->GetIsSkillUse());
    brave->SkillUsed();
    EXPECT_EQ(brave->skillFase, CC::SkillFase::End);
    EXPECT_FALSE(brave->GetIsSkillUse());
    brave->SkillEnd();
    EXPECT_EQ(brave->skillFase, CC::SkillFase::Start);
    EXPECT_EQ(brave->lastPlayedClip(), "yusya_walk") << "walking, not fighting";
    // The wizard takes the same way through End but returns to its attack clip with an end cut,
    // where the Brave returns to walking.
    wizard->AnimChange(AP::Special);
    wizard->SkillUsed();
    EXPECT_EQ(wizard->skillFase, CC::SkillFase::End);
    wizard->SkillEnd();
    EXPECT_EQ(wizard->lastPlayedClip(), "magic_attack");
    EXPECT_EQ(wizard->lastEndCut(), 38);
}

// A Witch at 0 chant with a target fires its tornado; a Queen waits out its chant before it
// attacks at all.
TEST_F(Combat, WitchFiresAndQueenWaits) {
    targeting = false;
    CC* witch = Make(CID::Witch, true, 1);
    CC* queen = Make(CID::QUEEN, false, 1, 10);
    CC* k = Make(CID::Knight, false, 1, 6);
    CC* s = Make(CID::Slime, true, 1);
    Settle();
    k->isScreenStop = s->isScreenStop = true;
    k->maxStamina = k->currentStamina = s->maxStamina = s->currentStamina = 100000;
    Engage(witch, {k});
    // One step takes the chant from 1 to 0, and the tornado is made in that same step. The phase
    // afterwards is Chant.
    witch->skillChantFrame = 1;
    h.Step(1);
    EXPECT_EQ(witch->skillFase, CC::SkillFase::Chant);
    EXPECT_EQ(traps.size(), 1u) << "the tornado was made";
    const int hp = s->currentHP;
    Engage(queen, {s});
    queen->skillChantFrame = 40;
    // With a chant of 40 there is neither a hit nor an attack counted after 38 steps. Two more
    // reach 40, and the attack clip starts from its cut at 25.
    h.Step(38);
    EXPECT_EQ(s->currentHP, hp) << "no hit while chanting";
    EXPECT_EQ(queen->attackCnt, 0);
    h.Step(2);
    EXPECT_EQ(queen->skillFase, CC::SkillFase::QueenAttack);
    EXPECT_EQ(queen->lastPlayedClip(), "queen_attack");
    EXPECT_EQ(queen->lastStartCut(), 25);
}
