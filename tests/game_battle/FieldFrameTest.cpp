#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <memory>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/characters/FieldFrame.h"

// The field frame and the places a character remembers against it (the figure's world place,
// the gauge's placing) against walks up the parent chain done from scratch.
namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

bool Same(const Vector3& a, const Vector3& b) { return FieldFrame::SameBits(a, b); }

// A rig with the figure roots, the gauge canvas and a goal under it, plus transforms outside
// the frame; one character whose figure and gauge hang in it.
class FieldFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        rig = GameObject::Create("rig")->transform();
        cp = GameObject::Create("CharactaesPlayer", rig)->transform();
        ce = GameObject::Create("CharactaesEnemy", rig)->transform();
        canvas = GameObject::Create("BattleCanvas", rig)->transform();
        canvas->localScale = {0.01f, 0.01f, 1};
        goal = GameObject::Create("EnemyGoal", rig)->transform();
        outside = GameObject::Create("outside")->transform();
        outside->localPosition = {2, -1, 0};
        figure = GameObject::Create("figure", cp);
        gauge = GameObject::Create("gauge", canvas);
        frame.Watch({cp, ce, canvas, goal});
        c = std::make_unique<CharacterController>();
        c->animCharacter = figure;
        c->HPGauge = gauge;
        c->isActive = true;
        c->fieldFrame = &frame;
        c->fieldHPgaugePosX = 0.7f;
        c->fieldHPgaugePosY = 0.6f;
        c->m_Step = CharacterController::Step::Move;  // it walks whenever it steps
        c->speed = -0.0125f;
        c->attackRange = 0.5f;
        c->goalTrans = goal;  // the walk stops at the goal (read through the frame)
    }
    // Places the gauge as a step ends and compares everything with fresh walks.
    void PlaceAndCompare(int step) {
        c->HPGaugePosChange();
        Transform* f = figure->transform();
        Transform* g = gauge->transform();
        const Vector3 p = f->position();
        const Vector3 w(p.x + c->fieldHPgaugePosX, p.y + c->fieldHPgaugePosY, 0);
        const Vector3 expected = g->parent() ? g->parent()->InverseTransformPoint(w) : w;
        ASSERT_TRUE(Same(g->localPosition, expected)) << "gauge, step " << step;
        ASSERT_TRUE(Same(c->GetPos(), p)) << "figure, step " << step;
        Vector3 end;
        ASSERT_TRUE(c->StepEndPos(end));
        ASSERT_TRUE(Same(end, p)) << "step end, step " << step;
        ASSERT_TRUE(Same(frame.PositionOf(goal), goal->position())) << "goal, step " << step;
        ASSERT_TRUE(Same(frame.PositionOf(outside), outside->position())) << "outside, step " << step;
        // The same under a look read beforehand, as a character's step reads it once.
        const uint64_t epoch = frame.Epoch();
        ASSERT_TRUE(Same(frame.PositionAt(goal, epoch), goal->position())) << "goal at a look, step " << step;
        ASSERT_TRUE(Same(frame.PositionAt(outside, epoch), outside->position())) << "outside at a look, step " << step;
    }

    engine::TestHarness h;
    Transform* rig = nullptr;
    Transform* cp = nullptr;
    Transform* ce = nullptr;
    Transform* canvas = nullptr;
    Transform* goal = nullptr;
    Transform* outside = nullptr;
    GameObject* figure = nullptr;
    GameObject* gauge = nullptr;
    FieldFrame frame;
    std::unique_ptr<CharacterController> c;
};

// Random moves, turns, scalings and re-hangings of the frame, the figure and the gauge, with the
// frame open or closed (a change to the frame while it is open is followed by Touch(), as the
// director does): every answer equals the fresh one, and the remembered ones are used.
TEST_F(FieldFrameTest, RememberedPlacesMatchFreshWalksOverRandomChanges) {
    std::mt19937 rng(11);
    // Few values, so that places come back to earlier bits; -0 differs from 0 in its bits only.
    const float values[] = {0.0f, -0.0f, 0.5f, -1.25f, 3.0f, 0.01f, 100.0f};
    const float turns[] = {0.0f, 0.0f, -0.0f, 30.0f};
    const float scales[] = {1.0f, 1.0f, 0.01f, -1.0f, 2.0f};
    auto value = [&] { return values[rng() % std::size(values)]; };
    auto change = [&](Transform* t) {
        switch (rng() % 5) {
            case 0: t->localPosition.x = value(); break;
            case 1: t->localPosition.y = value(); break;
            case 2: t->localPosition.z = value(); break;
            case 3: t->localRotationZ = turns[rng() % std::size(turns)]; break;
            default: (rng() % 2 ? t->localScale.x : t->localScale.y) = scales[rng() % std::size(scales)]; break;
        }
    };
    Transform* frameNodes[] = {rig, cp, ce, canvas, goal};
    Transform* figureHomes[] = {cp, cp, ce, outside, rig};  // rig: inside the frame but not watched
    Transform* gaugeHomes[] = {canvas, canvas, canvas, outside};
    int walks = 0, arrivals = 0;
    frame.Open();
    for (int step = 0; step < 4000; ++step) {
        switch (rng() % 10) {
            case 0: frame.IsOpen() ? frame.Close() : frame.Open(); break;
            case 1:
            case 2:
                change(frameNodes[rng() % std::size(frameNodes)]);
                if (frame.IsOpen()) frame.Touch();
                break;
            case 3:
                // A frame node re-hung (and back), as a whole chain changing.
                cp->SetParent(cp->parent() == rig ? outside : rig, rng() % 2 == 0);
                if (frame.IsOpen()) frame.Touch();
                break;
            case 4: change(figure->transform()); break;
            case 8: {
                // A walking step: the figure's new world place, held at the goal (both walked
                // afresh here), is stored as a local place.
                const Vector3 before = figure->transform()->position();
                float x = before.x + c->speed * c->chaSpeedup;
                const float gx = goal->position().x;
                const bool arrives = x - c->attackRange <= gx;
                if (arrives) x = gx + c->attackRange;
                const Vector3 target(x, before.y, 0);
                Transform* parent = figure->transform()->parent();
                const Vector3 expected = parent ? parent->InverseTransformPoint(target) : target;
                c->SelfUpdate();
                ASSERT_TRUE(Same(figure->transform()->localPosition, expected)) << "walk, step " << step;
                ASSERT_EQ(c->m_Step, arrives ? CharacterController::Step::MoveEnd : CharacterController::Step::Move);
                ++(arrives ? arrivals : walks);
                c->m_Step = CharacterController::Step::Move;  // it walks again next time
                break;
            }
            case 5: change(gauge->transform()); break;
            case 6: figure->transform()->SetParent(figureHomes[rng() % std::size(figureHomes)], rng() % 2 == 0); break;
            case 7: gauge->transform()->SetParent(gaugeHomes[rng() % std::size(gaugeHomes)], rng() % 2 == 0); break;
            default: break;  // nothing moves: the remembered answers are reused
        }
        PlaceAndCompare(step);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(frame.changes(), 100u);
    EXPECT_GT(walks, 20);
    EXPECT_GT(arrivals, 20);
#ifndef NDEBUG
    EXPECT_GT(frame.checks(), 500u);  // reuses happened (each compared with a fresh walk)
    EXPECT_EQ(frame.mismatches(), 0u);
#endif
}

// The bit comparison every remembered place is checked with: any differing bit in any axis
// (a -0 against a 0 too) makes two places differ; a NaN equals only the same NaN.
TEST(FieldFrameBits, PlacesAreTheSameOnlyBitForBit) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float otherNan = std::bit_cast<float>(std::bit_cast<uint32_t>(nan) | 1u);
    struct Case {
        Vector3 a, b;
        bool same;
    };
    const Case cases[] = {
        {{1, 2, 3}, {1, 2, 3}, true},
        {{1, 2, 3}, {1.0000001f, 2, 3}, false},
        {{1, 2, 3}, {1, 2.0000002f, 3}, false},
        {{1, 2, 3}, {1, 2, 3.0000002f}, false},
        {{0, 0, 0}, {-0.0f, 0, 0}, false},
        {{0, 0, 0}, {0, -0.0f, 0}, false},
        {{0, 0, 0}, {0, 0, -0.0f}, false},
        {{nan, 0, 0}, {nan, 0, 0}, true},
        {{0, 0, nan}, {0, 0, otherNan}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldFrame::SameBits(c.a, c.b), c.same) << c.a.x << "," << c.a.y << "," << c.a.z;
        EXPECT_EQ(FieldFrame::SameBits(c.b, c.a), c.same);
    }
}

// While closed the frame gives no epoch and every place is walked afresh; opened again, it
// compares itself with the transforms first.
TEST_F(FieldFrameTest, AClosedFrameReusesNothingAndReopeningLooksAgain) {
    frame.Open();
    PlaceAndCompare(0);
    const uint64_t epoch = frame.Epoch();
    EXPECT_NE(epoch, 0u);
    frame.Close();
    EXPECT_EQ(frame.Epoch(), 0u);
    rig->localPosition.x = 4;  // the field scrolls between passes: no Touch() is owed
    PlaceAndCompare(1);
    frame.Open();
    EXPECT_NE(frame.Epoch(), epoch);
    PlaceAndCompare(2);
    const uint64_t still = frame.Epoch();
    frame.Close();
    frame.Open();
    EXPECT_EQ(frame.Epoch(), still);  // nothing moved: the same look
}

// A watched root that is removed is no longer part of the frame, even when a new object takes
// its memory, and a figure under the new one is walked afresh.
TEST_F(FieldFrameTest, ARemovedRootIsNoLongerTrusted) {
    figure->transform()->SetParent(ce, false);
    frame.Open();
    PlaceAndCompare(0);
    PlaceAndCompare(1);
    frame.Close();
    figure->transform()->SetParent(cp, false);
    engine::Object::Destroy(ce->gameObject());
    h.Step();
    Transform* fresh = GameObject::Create("CharactaesEnemy", rig)->transform();
    fresh->localPosition = {1, 2, 0};
    figure->transform()->SetParent(fresh, false);
    frame.Open();
    EXPECT_FALSE(frame.Watches(fresh));
    PlaceAndCompare(2);
    PlaceAndCompare(3);
}

}  // namespace
