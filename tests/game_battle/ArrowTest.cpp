#include "game/battle/characters/ArcherArrowManager.h"
#include "game_battle/BattleField.h"

namespace {

struct Shot {
    engine::GameObject* shooter;
    engine::GameObject* target;
    ArcherArrowManager* arrow;
};

}  // namespace

class Arrows : public BattleField {
protected:
    Shot Make(float shooterX, float targetX, const std::string& tpl = BattleTemplates::Arrow, engine::GameObject* root = nullptr) {
        if (!root) root = enemyRoot;
        auto* s = engine::GameObject::Create("Shooter", root->transform());
        s->transform()->localPosition = engine::Vector3(shooterX, 2.8f, 1);
        auto* t = engine::GameObject::Create("Target", root->transform());
        t->transform()->localPosition = engine::Vector3(targetX, 2.7f, 1);
        engine::GameObject* a = engine::Instantiate(tpl, root->transform());
        return {s, t, a->GetComponent<ArcherArrowManager>()};
    }
    // Steps until the arrow reports its arrival; answers the steps taken (-1: never).
    int StepsToArrival(ArcherArrowManager* a, int max = 200) {
        for (int i = 1; i <= max; ++i) {
            h.Step(1);
            if (a->isArrowEnd) return i;
        }
        return -1;
    }
};

// Launched after 0.8 s; 1 s of flight from 5 units on, 0.5 s from 3, else 0.25 s.
TEST_F(Arrows, FlightTimeByDistance) {
    struct Row {
        float distance;
        float flight;
    };
    for (Row r : {Row{6, 1.0f}, Row{4, 0.5f}, Row{2, 0.25f}}) {
        SCOPED_TRACE(r.distance);
        Shot s = Make(8, 8 - r.distance);
        h.Step(1);
        s.arrow->SetTarget(s.shooter->transform(), s.target->transform(), CID::Archer, 1);
        EXPECT_FLOAT_EQ(s.arrow->currentTween().Duration(), r.flight);
        EXPECT_FALSE(s.arrow->arrowObj->activeSelf());
        h.Step(23);
        EXPECT_FALSE(s.arrow->arrowObj->activeSelf()) << "still waiting out the 0.8 s";
        const int steps = 23 + StepsToArrival(s.arrow);
        EXPECT_NEAR(steps, (0.8f + r.flight) * 30, 1.5f);
        EXPECT_FALSE(s.arrow->arrowObj->activeSelf()) << "hidden on arrival";
        engine::Object::Destroy(s.arrow->gameObject());
        h.Step(1);
    }
}

// An arrow counts as arrived within 0.7 of its target's x, even while the target moves.
TEST_F(Arrows, ArrivesEarlyWhenTheTargetComesCloser) {
    Shot s = Make(8, 2);
    h.Step(1);
    s.arrow->SetTarget(s.shooter->transform(), s.target->transform(), CID::Archer, 1);
    h.Step(30);
    s.target->transform()->localPosition.x = 6.5f;  // walks towards the archer
    const int steps = 30 + StepsToArrival(s.arrow);
    EXPECT_LT(steps, 24 + 30 - 3);
    EXPECT_LE(s.arrow->transform()->localPosition.x, 2 + 0.7f + 1e-4f) << "completed: it jumps to its end";
}

// Pausing one shooter's projectile pauses every projectile in flight.
TEST_F(Arrows, PauseById) {
    Shot a = Make(8, 2);
    Shot b = Make(9, 3);
    h.Step(1);
    a.arrow->SetTarget(a.shooter->transform(), a.target->transform(), CID::Archer, 1);
    b.arrow->SetTarget(b.shooter->transform(), b.target->transform(), CID::Archer, 1);
    h.Step(30);
    a.arrow->TweenPause();
    const engine::Vector3 pa = a.arrow->transform()->localPosition, pb = b.arrow->transform()->localPosition;
    h.Step(60);
    EXPECT_EQ(a.arrow->transform()->localPosition, pa);
    EXPECT_EQ(b.arrow->transform()->localPosition, pb);
    EXPECT_FALSE(b.arrow->isArrowEnd);
    a.arrow->TweenPauseRelease();
    EXPECT_GT(StepsToArrival(b.arrow), 0);
}

// The target removed mid-flight: the arrow flies on to the point taken at launch and arrives.
TEST_F(Arrows, TargetRemovedMidFlight) {
    Shot s = Make(8, 2);
    h.Step(1);
    s.arrow->SetTarget(s.shooter->transform(), s.target->transform(), CID::Archer, 1);
    h.Step(30);
    engine::Object::Destroy(s.target);
    EXPECT_GT(StepsToArrival(s.arrow), 0);
    EXPECT_NEAR(s.arrow->transform()->localPosition.x, 2 + 0.7f, 1e-3);
}

// A player-side spear starts left of its target, so it completes on its first update after
// its 0.266 s delay, and stays shown for 1 s.
TEST_F(Arrows, SpearHitsAtOnceAndStaysShownForASecond) {
    Shot s = Make(0, 5, BattleTemplates::Spear, playerRoot);
    h.Step(1);
    s.arrow->SetTarget(s.shooter->transform(), s.target->transform(), CID::Manager2, 1);
    const int steps = StepsToArrival(s.arrow);
    EXPECT_NEAR(steps, 0.266f * 30, 1.5f);
    EXPECT_TRUE(s.arrow->arrowObj->activeSelf());
    EXPECT_NEAR(s.arrow->transform()->localPosition.x, 5, 1e-4);
    h.Step(28);
    EXPECT_TRUE(s.arrow->arrowObj->activeSelf());
    h.Step(3);
    EXPECT_FALSE(s.arrow->arrowObj->activeSelf());
}

// Archers above rank 3 shoot the other arrow; other figures launch nothing.
TEST_F(Arrows, SpriteByRankAndNothingForOthers) {
    Shot s = Make(8, 2);
    h.Step(1);
    const auto plain = s.arrow->baseArrow->sprite;
    s.arrow->SetTarget(s.shooter->transform(), s.target->transform(), CID::Archer, 4);
    EXPECT_NE(s.arrow->baseArrow->sprite, plain);
    EXPECT_EQ(s.arrow->baseArrow->sprite, s.arrow->arrowOther);
    Shot o = Make(8, 2);
    h.Step(1);
    o.arrow->SetTarget(o.shooter->transform(), o.target->transform(), CID::Knight, 1);
    EXPECT_FALSE(o.arrow->currentTween().IsActive());
    EXPECT_EQ(o.arrow->moveFlg, ArcherArrowManager::MoveFlg::None);
}
