#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Templates.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/Tweens.h"
#include "game/common/figures/AnimationController.h"

using engine::GameObject;
using engine::SpriteAnimationPlayer;

namespace {

// Calls the given step on each fixed step, as the owners of code-made controllers do.
struct Stepper : engine::Component {
    std::function<void()> step;
    void FixedUpdate() override {
        if (step) step();
    }
};

class AnimationControllerTest : public ::testing::Test {
protected:
    engine::TestHarness h;

    void SetUp() override {
        const std::string assets = h.dataDir() + "/assets";
        std::filesystem::create_directories(assets + "/figures");
        ASSERT_TRUE(engine::Files::WriteAtomic(assets + "/figures/walker.json", R"({
          "look": {"shape": "ellipse", "color": "#336699", "size": [100, 100]},
          "clips": [{"name": "walk", "frames": 8, "fps": 30, "plays": 0},
                    {"name": "drop", "frames": 5, "fps": 30, "plays": 1},
                    {"name": "attack", "frames": 12, "fps": 30, "plays": 1}]})"));
        engine::Settings::Get().assetsPath = assets;
        engine::FigureLibrary::ResetForTests();
        ASSERT_EQ(engine::FigureLibrary::RegisterTemplates(), 1);
    }

    static GameObject* Figure() { return engine::Instantiate("walker"); }
    static SpriteAnimationPlayer* PlayerOf(GameObject* go) { return SpriteAnimationPlayer::Find(go); }
};

}  // namespace

// The magic-power drop: a code-made controller starts "drop" on a figure made in the same
// step, sorts it, and destroys it when the clip has played out.
TEST_F(AnimationControllerTest, EndToDeleteStartsTheHeldClipOnceReadyAndDestroysTheFigureWhenItEnds) {
    auto c = std::make_unique<AnimationController>();
    GameObject* fig = Figure();
    engine::Ref<GameObject> ref(fig);
    c->AnimationSet(fig, "drop", 1);
    EXPECT_FALSE(c->isPlayCheck);  // not ready in the step it was made
    EXPECT_EQ(c->reserveAnimName, "drop");
    c->AnimationSetLayer(20);
    EXPECT_TRUE(c->isLayerChangeReserve);
    c->AnimationEndToDelete();

    int playingSteps = 0;
    auto* stepper = GameObject::Create("owner")->AddComponent<Stepper>();
    stepper->step = [&] {
        c->FixedUpdate();
        c->MPUpdate();
        if (c->IsAnimationPlay()) ++playingSteps;
    };
    ASSERT_TRUE(h.StepUntil([&] { return c->isPlayCheck; }, 3));
    EXPECT_EQ(PlayerOf(fig)->sortingOrder, 20);
    EXPECT_FALSE(c->isLayerChangeReserve);
    EXPECT_EQ(PlayerOf(fig)->CurrentClip()->name, "drop");
    ASSERT_TRUE(h.StepUntil([&] { return !ref; }, 20));
    EXPECT_FALSE(c->isAnimEndDelete);
    EXPECT_FALSE(c->currentAnim);
    EXPECT_GE(playingSteps, 5);  // the whole clip was seen before the figure went
    EXPECT_LE(playingSteps, 6);
}

TEST_F(AnimationControllerTest, APauseBeforeTheAnimationIsReadyIsAppliedOnTheFirstFixedStepAfter) {
    auto* c = GameObject::Create("ctrl")->AddComponent<AnimationController>();
    GameObject* fig = Figure();
    c->AnimationSet(fig, "walk", 0);
    c->AnimationPause(true);
    EXPECT_EQ(c->reserve, AnimationController::ReserveAction::Pause);
    // The controller's fixed step runs before the figure is ready on the first frame, and
    // retries on the next.
    h.StepUntil([&] { return c->reserve == AnimationController::ReserveAction::None; }, 3);
    ASSERT_EQ(c->reserve, AnimationController::ReserveAction::None);
    SpriteAnimationPlayer* p = PlayerOf(fig);
    EXPECT_TRUE(p->isPaused());
    // The held clip was never started (only end-to-delete retries it); a direct start plays.
    c->AnimationStart("walk", 0);
    EXPECT_TRUE(c->isPlayCheck);
    EXPECT_FALSE(p->isPaused());  // a play clears a pause
    // A direct pause on a ready figure clears a reservation left over.
    c->reserve = AnimationController::ReserveAction::PauseRerease;
    c->AnimationPause(true);
    EXPECT_EQ(c->reserve, AnimationController::ReserveAction::None);
    EXPECT_TRUE(p->isPaused());
    h.Step();
    EXPECT_TRUE(p->isPaused());
}

TEST_F(AnimationControllerTest, VisibilityPausesOnlyWhenShownOrAskedToStop) {
    auto* c = GameObject::Create("ctrl")->AddComponent<AnimationController>();
    GameObject* fig = Figure();
    h.Step();
    c->AnimationSet(fig, "walk", 0);
    SpriteAnimationPlayer* p = PlayerOf(fig);
    ASSERT_TRUE(c->IsAnimationPlay());
    c->SetVisible(false, false);  // hidden, animation untouched
    EXPECT_FALSE(fig->activeSelf());
    EXPECT_FALSE(p->isPaused());
    c->SetVisible(false, true);
    EXPECT_TRUE(p->isPaused());
    c->SetVisible(true, false);
    EXPECT_TRUE(fig->activeSelf());
    EXPECT_FALSE(p->isPaused());
    c->SetVisible(true, true);
    EXPECT_TRUE(p->isPaused());
}

TEST_F(AnimationControllerTest, PlaysByIndexAndAgainAndReportsTheEndOfPlay) {
    auto* c = GameObject::Create("ctrl")->AddComponent<AnimationController>();
    GameObject* fig = Figure();
    h.Step();
    c->AnimationSet(fig, "walk", 0);
    c->AnimationPlay(2, 1, 4, 3);  // attack, frames 4..8
    SpriteAnimationPlayer* p = PlayerOf(fig);
    EXPECT_EQ(p->CurrentClip()->name, "attack");
    EXPECT_EQ(p->track(0).firstFrame, 4);
    EXPECT_EQ(p->track(0).lastFrame, 8);
    ASSERT_TRUE(h.StepUntil([&] { return !c->IsAnimationPlay(); }, 10));
    c->AnimationRePlay();
    EXPECT_TRUE(c->IsAnimationPlay());
    EXPECT_EQ(p->CurrentFrame(), 4);
    c->AnimationChange();
    c->AnimationChange_PatternChange(p);
    EXPECT_TRUE(c->IsAnimationPlay());
}

TEST_F(AnimationControllerTest, FiguresComeFromTheListAndGoWithTheController) {
    // A scene object in the list is taken as it is.
    auto* c = GameObject::Create("ctrl")->AddComponent<AnimationController>();
    EXPECT_EQ(c->AnimationList.size(), 1u);
    EXPECT_TRUE(c->AnimationList[0].empty());
    GameObject* own = Figure();
    c->AnimationSet(std::vector<AnimationController::Entry>{own}, "walk", 0);
    EXPECT_EQ(c->currentAnim.get(), own);
    // A template entry is made; AnimationStart() copies it at the origin without a clip.
    auto* d = GameObject::Create("ctrl2")->AddComponent<AnimationController>();
    d->AnimationList = {AnimationController::Entry("walker")};
    d->AnimationStart();
    ASSERT_TRUE(d->currentAnim);
    EXPECT_NE(d->currentAnim.get(), own);
    EXPECT_EQ(d->currentAnim->transform()->localPosition, engine::Vector3::zero());
    h.Step();
    EXPECT_FALSE(d->IsAnimationPlay());
    GameObject* first = d->currentAnim.get();
    d->AnimationStart();  // a figure is set: nothing new is made
    EXPECT_EQ(d->currentAnim.get(), first);

    // Destroying the controller's object takes its figure along.
    engine::Ref<GameObject> ownRef(own);
    engine::Object::Destroy(c->gameObject());
    h.Step();
    EXPECT_FALSE(ownRef);
    // So does deleting a code-made controller, and DestroyAnim.
    engine::Ref<GameObject> firstRef(first);
    d->DestroyAnim();
    EXPECT_FALSE(d->currentAnim);
    h.Step();
    EXPECT_FALSE(firstRef);
    auto e = std::make_unique<AnimationController>();
    engine::Ref<GameObject> madeRef(Figure());
    e->AnimationSet(madeRef.get(), "walk", 0);
    e.reset();
    h.Step();
    EXPECT_FALSE(madeRef);
}

TEST_F(AnimationControllerTest, WithoutAFigureEverythingIsNeutral) {
    AnimationController c;
    c.AnimationStart("walk", 0);
    c.AnimationPause(true);
    c.AnimationSetLayer(3);
    c.SetVisible(true, true);
    c.AnimationAlphaChange(0.5f);
    c.AnimationAlphaTweenChange(0, 1);
    c.SetPos({1, 2});
    c.AnimationPlay(0, 1, 0, 0);
    c.AnimationRePlay();
    EXPECT_FALSE(c.TweenLocalPos({1, 1, 0}, 1, [] {}).IsActive());
    EXPECT_FALSE(c.TweenPos({1, 1, 0}, 1).IsActive());
    EXPECT_EQ(c.pos(), engine::Vector2{});
    EXPECT_EQ(c.localPos(), engine::Vector2{});
    EXPECT_FALSE(c.IsAnimationPlay());
    EXPECT_EQ(c.reserve, AnimationController::ReserveAction::None);
    EXPECT_FALSE(c.isLayerChangeReserve);
    c.AnimationSet(std::vector<AnimationController::Entry>{}, "walk", 0);  // an empty list makes nothing
    EXPECT_FALSE(c.currentAnim);
    c.AnimationEndToDelete();
    c.MPUpdate();
    c.FixedUpdate();
    EXPECT_FALSE(c.currentAnim);
}

TEST_F(AnimationControllerTest, MovesAndFadesTheFigure) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->localPosition = {10, 0, 0};
    AnimationController c;
    GameObject* fig = Figure();
    fig->transform()->SetParent(parent->transform(), false);
    c.AnimationSet(fig, "walk", 0);
    c.SetLocalPos({1, 2});
    EXPECT_EQ(c.pos(), (engine::Vector2{11, 2}));
    c.SetPos({4, 5});
    EXPECT_EQ(c.localPos(), (engine::Vector2{-6, 5}));
    EXPECT_EQ(fig->transform()->localPosition.z, 0);

    bool arrived = false;
    c.TweenLocalPos({0, 0, 0}, 0.5f, [&] { arrived = true; }, engine::Ease::Linear);
    h.StepSeconds(0.25);
    EXPECT_NEAR(c.localPos().x, -3, 0.25f);
    EXPECT_FALSE(arrived);
    h.StepSeconds(0.3);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(c.localPos(), engine::Vector2{});
    c.TweenPos({12, 1, 0}, 0.2f);
    h.StepSeconds(0.3);
    EXPECT_EQ(c.pos(), (engine::Vector2{12, 1}));

    SpriteAnimationPlayer* p = PlayerOf(fig);
    c.AnimationAlphaChange(0.4f);
    EXPECT_FLOAT_EQ(p->opacity, 0.4f);
    c.AnimationAlphaTweenChange(1, 0.5f);
    h.StepSeconds(0.6);
    EXPECT_FLOAT_EQ(p->opacity, 1);
}

// With nothing reserved the controller's fixed step rests; a pause or a sort order reserved
// later, on a figure that is not ready yet, wakes it, and both are applied on the first fixed
// steps after the figure is ready, as when the step never rested.
TEST_F(AnimationControllerTest, AReservationMadeAfterIdleStepsIsStillAppliedOnceTheFigureIsReady) {
    auto* c = GameObject::Create("ctrl")->AddComponent<AnimationController>();
    GameObject* first = Figure();
    c->AnimationSet(first, "walk", 0);
    h.Step(5);  // ready, nothing reserved: idle steps
    ASSERT_EQ(c->reserve, AnimationController::ReserveAction::None);
    ASSERT_FALSE(c->isLayerChangeReserve);
    c->DestroyAnim();
    h.Step();
    for (int round = 0; round < 3; ++round) {
        GameObject* fig = Figure();  // not ready in the step it was made
        c->AnimationSet(fig, "walk", 0);
        c->AnimationPause(round != 1);
        c->AnimationSetLayer(7 + round);
        EXPECT_NE(c->reserve, AnimationController::ReserveAction::None) << round;
        EXPECT_TRUE(c->isLayerChangeReserve) << round;
        h.StepUntil([&] { return c->reserve == AnimationController::ReserveAction::None && !c->isLayerChangeReserve; }, 3);
        EXPECT_EQ(c->reserve, AnimationController::ReserveAction::None) << round;
        EXPECT_FALSE(c->isLayerChangeReserve) << round;
        SpriteAnimationPlayer* p = PlayerOf(fig);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->isPaused(), round != 1) << round;
        EXPECT_EQ(p->sortingOrder, 7 + round) << round;
        h.Step(4);  // idle again
        c->DestroyAnim();
        h.Step();
    }
}
