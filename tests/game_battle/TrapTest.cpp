/*
 * Checks thrown traps and a Dragon's breath against exact step counts. Throw creates a trap under
 * the thrower's side and starts it, and the field then moves it while the tests compare health,
 * positions and sprites between steps. Characters are frozen and placed by hand so that the
 * distance to a trap is known. Traps vanish by themselves when they are finished, so tests that
 * outlast one hold it in a Ref and not as a raw pointer.
 */
#include <map>

#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/EndBlessMove.h"
#include "game/battle/effects/TrapAttack.h"
#include "game_battle/BattleField.h"

class Traps : public BattleField {
protected:
    // Makes a trap and starts it at once; the thrower is given by id, with no character behind it.
    // The trap also goes into the field's traps, and the returned pointer is good until the trap
    // removes itself.
    TrapAttack* Throw(CID thrower, bool isPlayer, int rank, engine::Vector3 target, engine::Vector3 from, int power) {
        engine::GameObject* go =
            engine::Instantiate(BattleTemplates::Trap, (isPlayer ? playerRoot : enemyRoot)->transform());
        auto* t = go->GetComponent<TrapAttack>();
        t->SetToStart(thrower, nullptr, isPlayer, rank, target, 2.7f, from, power);
        traps.emplace_back(t);
        return t;
    }
    // A frozen hero standing at world x, with stamina enough never to stagger.
    CC* Standing(float worldX) {
        CC* c = Make(CID::Knight, false, 1, 20);
        c->maxHP = c->currentHP = 100000;
        c->maxStamina = c->currentStamina = 100000;
        c->isScreenStop = true;
        h.Step(2);
        // The position is set after the first two steps, so anything those steps do to place the
        // hero is overwritten.
        c->GetTransform()->SetPosition(engine::Vector3(worldX, 2.7f, 0));
        return c;
    }
};

// A tornado over two heroes hits each at once, then every 10th step, five times at most; a hero
// who walks in later gets its first hit on entry.
TEST_F(Traps, TornadoSchedule) {
    targeting = false;
    CC* a = Standing(3.0f);
    CC* b = Standing(3.3f);
    CC* late = Standing(9.0f);
    engine::Ref<TrapAttack> t = Throw(CID::Witch, true, 1, engine::Vector3(3.5f, 2.7f, 0), engine::Vector3(0, 2.7f, 0), 10);
    std::map<CC*, std::vector<int>> hits;
    // A hit is seen as a change of health from one step to the next. Two hits on one hero within
    // the same step would therefore show up as one.
    std::map<CC*, int> hp{{a, a->currentHP}, {b, b->currentHP}, {late, late->currentHP}};
    for (int step = 1; step <= 80; ++step) {
        // The hero is moved just before step 15 runs. A hit in that same step shows that the
        // newcomer has its own schedule and does not wait for the next beat of the others.
        if (step == 15) late->GetTransform()->SetPosition(engine::Vector3(3.2f, 2.7f, 0));
        h.Step(1);
        for (CC* c : {a, b, late}) {
            if (c->currentHP != hp[c]) hits[c].push_back(step);
            hp[c] = c->currentHP;
        }
        if (!t) break;
    }
    ASSERT_EQ(hits[a].size(), 5u);
    ASSERT_EQ(hits[b].size(), 5u);
    const int first = hits[a][0];
    EXPECT_EQ(hits[b][0], first) << "both at once";
    // Counted from the first hit, the five fall at 0, 10, 20, 30 and 40 steps.
    for (int i = 1; i < 5; ++i) EXPECT_EQ(hits[a][static_cast<size_t>(i)] - hits[a][static_cast<size_t>(i - 1)], 10);
    ASSERT_FALSE(hits[late].empty());
    EXPECT_EQ(hits[late][0], 15) << "hit on entry";
    EXPECT_LE(hits[late].size(), 5u);
}

// A pot landing within 0.7 of the heroes' goal hits the demon lord's pot once, and each
// monster in reach once.
TEST_F(Traps, PotHitsTheDemonLordsPotOnce) {
    targeting = false;
    const engine::Vector3 goal = enemyGoal->transform()->position();
    CC* m = Make(CID::Slime, true, 1);
    CC* far = Make(CID::Skelton, true, 1);
    h.Step(40);
    m->isScreenStop = far->isScreenStop = true;
    // Ample stamina keeps the hit from staggering the monsters, so they stay where they are put.
    m->maxStamina = m->currentStamina = far->maxStamina = far->currentStamina = 100000;
    // One monster stands 0.3 from the landing point and the other 3 away, on either side of the
    // trap's reach.
    m->GetTransform()->SetPosition(engine::Vector3(goal.x + 0.3f, 2.7f, 0));
    far->GetTransform()->SetPosition(engine::Vector3(goal.x + 3, 2.7f, 0));
    const int hm = m->currentHP, hf = far->currentHP;
    engine::Ref<TrapAttack> t = Throw(CID::Chemist, false, 1, goal, engine::Vector3(goal.x + 3, 3.2f, 0), 25);
    ASSERT_NE(t->throwPot.get(), nullptr);
    potDamage = 0;
    h.Step(10);
    EXPECT_EQ(potDamage, 0) << "still flying";
    // Once the trap is gone it can't hit any more, so exactly 25 on the pot and on the near
    // monster proves a single hit each.
    EXPECT_TRUE(h.StepUntil([&] { return !t; }, 200));
    EXPECT_EQ(potDamage, 25) << "once";
    EXPECT_EQ(m->currentHP, hm - 25) << "once";
    EXPECT_EQ(far->currentHP, hf) << "out of reach";
}

// A paused battle freezes a flying pot and a moving tornado and deals no trap hits.
TEST_F(Traps, NoHitsWhilePaused) {
    targeting = false;
    CC* a = Standing(3.0f);
    engine::Ref<TrapAttack> pot = Throw(CID::Chemist, false, 1, engine::Vector3(-1, 2.7f, 0), engine::Vector3(4, 3, 0), 5);
    h.Step(3);
    pot->AnimationPause();
    // The local position is compared, which covers the flask's own flight within the trap.
    const engine::Vector3 flask = pot->throwPot->transform()->localPosition;
    h.Step(30);
    EXPECT_EQ(pot->throwPot->transform()->localPosition, flask) << "the flask hangs in the air";
    EXPECT_EQ(pot->tAnimStat, TrapAttack::TrapAnimStat::None);
    pot->AnimationPauseRelease();
    engine::Ref<TrapAttack> wind = Throw(CID::Witch, true, 2, engine::Vector3(3.5f, 2.7f, 0), engine::Vector3(0, 2.7f, 0), 10);
    h.Step(2);
    // Taken after the tornado's first hit, so any later change must come from a repeat.
    const int hp = a->currentHP;
    ASSERT_LT(hp, 100000) << "hit at once";
    wind->AnimationPause();
    const float x = wind->transform()->position().x;
    // 40 steps would hold four further hits at one every ten steps if the pause did not stop the
    // count.
    h.Step(40);
    EXPECT_EQ(a->currentHP, hp);
    EXPECT_FLOAT_EQ(wind->transform()->position().x, x);
    EXPECT_FALSE(wind->isTrapHit(a));
    wind->AnimationPauseRelease();
    // Twelve steps are more than the ten between hits, so a repeat falls within them however much
    // of the interval had passed before the pause.
    h.Step(12);
    EXPECT_LT(a->currentHP, hp) << "hits again once resumed";
}

// Other throwers make no trap; the effect follows the thrower's rank.
TEST_F(Traps, EffectByRankAndThrower) {
    struct Row {
        CID id;
        int rank;
        std::string effect;
    };
    for (const Row& r : {Row{CID::Witch, 1, "wind1"}, Row{CID::Witch, 2, "wind2"}, Row{CID::Witch, 3, "wind3"},
                         Row{CID::Chemist, 1, "potion1"}, Row{CID::Chemist, 2, "potion2"}, Row{CID::Chemist, 3, "potion3"},
                         Row{CID::Knight, 1, ""}}) {
        TrapAttack* t = Throw(r.id, r.id == CID::Witch, r.rank, engine::Vector3(2, 2.7f, 0), engine::Vector3(0, 2.7f, 0), 1);
        EXPECT_EQ(t->setObj, r.effect) << static_cast<int>(r.id) << " " << r.rank;
        // An effect object must exist exactly when the row names an effect.
        EXPECT_EQ(static_cast<bool>(t->currentObj), !r.effect.empty());
    }
}

// Flames by breath range (a range of 3 lies in the band of 4 flames), and a narrowed Dragon
// breathing that many; a rank-3 Dragon breathes blue fire.
TEST_F(Traps, BreathFlamesByRange) {
    struct Row {
        float range;
        int flames;
    };
    // Several rows sit on or beside a band's edge: 2.2 gives two flames and 2.19 gives one. Below
    // that the count stays at one, as 0.5 shows, so a very short breath still has a flame.
    for (Row r : {Row{5.42f, 9}, Row{5.0f, 8}, Row{4.3f, 7}, Row{4.0f, 6}, Row{3.3f, 5}, Row{3.0f, 4}, Row{2.83f, 4}, Row{2.5f, 3},
                  Row{2.2f, 2}, Row{2.19f, 1}, Row{0.5f, 1}})
        EXPECT_EQ(DragonBlessManager::FlamesForRange(r.range), r.flames) << r.range;
    CC* d = Make(CID::Dragon, true, 3);
    h.Step(40);
    DragonBlessManager* b = d->blessManager.get();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->endBlessMove->isBlueFire, true);
    d->isScreenStop = false;
    b->BlessReset();
    // 3.3 is the table's row for five flames, which must also be the number the Dragon then shows.
    d->DragonBlessRangeChange(3.3f);
    EXPECT_EQ(b->currentBlessMax, 5);
    int shown = 0;
    for (int i = 0; i < 58; ++i) {
        h.Step(1);
        // The highest count over the 58 steps is kept, since the flames need not all be up on the
        // first of them.
        shown = std::max(shown, b->ShownCount());
    }
    EXPECT_EQ(shown, 5);
    // Two more steps make 60 since the reset, just past the step at which the flames go out; the
    // end effect has taken over by then.
    h.Step(2);
    EXPECT_EQ(b->ShownCount(), 0) << "the flames go out at step 59";
    EXPECT_TRUE(b->endBlessMove->gameObject()->activeSelf());
    EXPECT_EQ(b->endBlessMove->spRenderer->sprite, b->endBlessMove->endBlueBless1);
    h.Step(5);
    EXPECT_EQ(b->endBlessMove->spRenderer->sprite, b->endBlessMove->endBlueBless2) << "the second sprite from the fifth point";
}
