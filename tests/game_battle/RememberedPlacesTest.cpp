#include <memory>
#include <random>

#include "ChallengeFixture.h"
#include "DirectorFixture.h"
#include "game/battle/effects/HitEffect.h"

// The battle loop's remembered answers against fresh ones: the figure x its target search keeps
// within a pass (a debug build compares every reuse with the figure's x at that moment) and the
// characters' note that their hit sparks have nothing left to do.
namespace {

class RememberedPlaces : public DirectorTest {
protected:
    // An idle note must mean an idle spark set: checked for every character after a step.
    void ExpectIdleSparksAreIdle() {
        for (auto& c : bm->controllers)
            if (HitEffect* e = c->hitEffect.get(); e && !c->sparksBusy()) {
                ++idleSeen;
                if (e->isBusy()) ++busyWhileIdle;
            }
    }
    void ExpectFreshPlaces(uint64_t minChecks) {
        EXPECT_EQ(bm->targetXMismatches(), 0u);
#ifndef NDEBUG
        EXPECT_GE(bm->targetXChecks(), minChecks);
#else
        (void)minChecks;
#endif
    }
    // The field frame's reuses (figure places, gauge placings, goals) and the kept side lists
    // of the target search, each compared with a fresh answer by a debug build.
    void ExpectFreshFrameAndSides(uint64_t minChecks) {
        EXPECT_EQ(bm->fieldFrame().mismatches(), 0u);
        EXPECT_EQ(bm->sideListMismatches(), 0u);
#ifndef NDEBUG
        EXPECT_GE(bm->fieldFrame().checks(), minChecks);
        EXPECT_GE(bm->sideListChecks(), minChecks);
#else
        (void)minChecks;
#endif
    }
    int idleSeen = 0;
    int busyWhileIdle = 0;
};

TEST_F(RememberedPlaces, AFigureThatWalkedInItsOwnStepIsReadAnewByTheNextInTheList) {
    Build();
    ToBattle();
    // The first monster's search reads the hero's x before the hero walks in its own step;
    // the second monster reads it after.
    CharacterController* first = Monster(CID::Slime, -3);
    CharacterController* hero = Hero(CID::Knight, 4);
    CharacterController* second = Monster(CID::Slime, -4);
    ASSERT_TRUE(first && hero && second);
    h.Step(3);
    ASSERT_TRUE(first->NextEnemySetCheck() && hero->NextEnemySetCheck() && second->NextEnemySetCheck());
    const float heroX = hero->GetPos().x;
    const uint64_t before = bm->targetXChecks();
    h.Step(1);
    EXPECT_NE(hero->GetPos().x, heroX);  // it walked
    ExpectFreshPlaces(before + 1);
}

TEST_F(RememberedPlaces, AWholeStageAgreesWithFreshPlacesAndIdleSparks) {
    // The last stage's heroes (specials, traps, the boss) against a mixed army.
    BattlePlan p;
    p.area = 8;
    p.stage = 5;
    p.seed = 5;
    p.spawns = BattlePlan::Every(25, {CID::Dragon, CID::Witch, CID::Golem, CID::Skelton, CID::Kinoko, CID::Slime}, 3);
    Build(p, false);
    int steps = 0;
    for (; steps < 30 * 150 && bm->currentStat != GS::Clear && bm->currentStat != GS::Over; ++steps) {
        h.Step();
        ExpectIdleSparksAreIdle();
    }
    EXPECT_GT(steps, 30 * 20);
    EXPECT_GT(bm->gotMP, 0u);  // heroes fell inside the loop
    EXPECT_GT(idleSeen, 0);
    EXPECT_EQ(busyWhileIdle, 0);
    ExpectFreshPlaces(1000);
    ExpectFreshFrameAndSides(1000);
}

// Heroes and monsters that stand still (fighting, or held by the pause) keep their gauges where
// the last step put them; the field scrolled by hand between steps makes every place new.
TEST_F(RememberedPlaces, GaugesOfStillFiguresAndAScrolledFieldAgreeWithFreshPlaces) {
    Build();
    ToBattle();
    CharacterController* monster = Monster(CID::Slime, -1);
    CharacterController* hero = Hero(CID::Knight, 1);
    ASSERT_TRUE(monster && hero);
    h.Step(60);  // landed, met, fighting
    auto expectGaugesFollow = [&](const char* when) {
        for (auto& c : bm->controllers) {
            engine::GameObject* g = c->HPGauge.get();
            engine::Transform* f = c->GetTransform();
            if (!g || !f || !g->activeSelf()) continue;
            const engine::Vector3 p = f->position();
            const engine::Vector3 w(p.x + c->fieldHPgaugePosX, p.y + c->fieldHPgaugePosY, 0);
            engine::Transform* parent = g->transform()->parent();
            EXPECT_TRUE(FieldFrame::SameBits(g->transform()->localPosition, parent ? parent->InverseTransformPoint(w) : w))
                << when << ": gauge of " << c->charaID;
        }
    };
    for (int i = 0; i < 40; ++i) {
        h.Step();
        expectGaugesFollow("fighting");
        if (i % 10 == 5) bm->transform()->localPosition.x -= 0.25f;  // a swipe between steps
    }
    ExpectFreshFrameAndSides(40);
}

// The list is open between passes: entries swapped, moved to the other side, taken out and
// added by hand without the director counting it. Each pass's kept sides must still be the
// fresh ones (a debug build compares them with a list sorted from scratch at every use).
TEST_F(RememberedPlaces, SideListsFollowAListChangedByHandBetweenPasses) {
    Build();
    ToBattle();
    for (int k = 0; k < 4; ++k) {
        ASSERT_TRUE(Monster(k % 2 ? CID::Golem : CID::Slime, -1.0f - 0.5f * static_cast<float>(k)));
        ASSERT_TRUE(Hero(CID::Knight, 1.0f + 0.5f * static_cast<float>(k)));
    }
    std::mt19937 rng(17);
    int swaps = 0, flips = 0, removals = 0;
    for (int pass = 0; pass < 300; ++pass) {
        auto& list = bm->controllers;
        switch (rng() % 6) {
            case 0:
                if (list.size() >= 2) {
                    std::swap(list[rng() % list.size()], list[rng() % list.size()]);
                    ++swaps;
                }
                break;
            case 1:
                if (!list.empty()) {
                    CharacterController* c = list[rng() % list.size()].get();
                    c->isPlayer = !c->isPlayer;
                    ++flips;
                }
                break;
            case 2:
                if (list.size() > 4) {
                    const size_t at = rng() % list.size();
                    list[at]->OnDestroy();
                    list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
                    ++removals;
                }
                break;
            case 3:
                if (list.size() < 12) (void)(rng() % 2 ? Monster(CID::Slime, -1) : Hero(CID::Knight, 1));
                break;
            default: break;
        }
        h.Step();
    }
    EXPECT_GT(swaps, 10);
    EXPECT_GT(flips, 10);
    EXPECT_GT(removals, 5);
    ExpectFreshFrameAndSides(300);
}

class RememberedPlacesChallenge : public ChallengeFixture {};

TEST_F(RememberedPlacesChallenge, AChallengeBattleAgreesWithFreshPlaces) {
    BuildChallenge(CM::OneFiveMin, 3);
    FlatExp(4000000000u);  // no level-up card stops the run
    int steps = 0;
    for (; steps < 30 * 100 && bm->currentStat != GS::Over && bm->currentStat != GS::Clear; ++steps) {
        if (bm->currentStat == GS::Battle && steps % 20 == 0) bm->MonsterSpawn(steps % 40 ? CID::Witch : CID::Dragon, 2);
        h.Step();
    }
    EXPECT_GT(bm->gotEXP, 0u);  // heroes fell inside the loop
    EXPECT_EQ(bm->targetXMismatches(), 0u);
    EXPECT_EQ(bm->fieldFrame().mismatches(), 0u);
    EXPECT_EQ(bm->sideListMismatches(), 0u);
#ifndef NDEBUG
    EXPECT_GE(bm->targetXChecks(), 1000u);
#endif
}

}  // namespace
