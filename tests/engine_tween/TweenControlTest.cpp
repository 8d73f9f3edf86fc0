// Controls by id and by target, the complete-all rule, and safety of kills and removed targets.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_tween/TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::FakeWidget;
using tweentest::NewTransform;

namespace {
// The tween reads and writes `v` by reference, so the float must outlive it. With a linear ease
// the value is simply proportional to the elapsed time, which makes the expected numbers below
// easy to derive.
Tween Linear(float& v, float to, float seconds) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, seconds).SetEase(Ease::Linear);
}
}  // namespace

// One harness step is 1/30 s, so a one-second tween is at 0.1 after 3 steps. The two tweens
// sharing an id differ in kind: one drives a plain float and has no target, the other belongs to a
// transform.
TEST(TweenControl, PauseAndPlayByIdAndByTarget) {
    TestHarness h;
    float a = 0, b = 0;
    Transform* t = NewTransform();
    Linear(a, 1, 1).SetId("arrowTween");
    Tweens::MoveLocalX(t, 1, 1).SetEase(Ease::Linear).SetId("arrowTween");
    Linear(b, 1, 1).SetId("other");
    h.Step(3);
    EXPECT_EQ(Tweens::PauseById("arrowTween"), 2);
    // An empty id matches nothing, not even tweens that were given no id.
    EXPECT_EQ(Tweens::PauseById(""), 0);
    h.Step(10);
    EXPECT_NEAR(a, 0.1f, 1e-4);
    EXPECT_NEAR(t->localPosition.x, 0.1f, 1e-4);
    EXPECT_NEAR(b, 13.0f / 30, 1e-4);
    EXPECT_TRUE(Tweens::IsTweening(t));
    // With the second argument true a paused tween does not count, although it still exists.
    EXPECT_FALSE(Tweens::IsTweening(t, true));
    EXPECT_EQ(Tweens::PlayByTarget(t), 1);
    h.Step(3);
    EXPECT_NEAR(a, 0.1f, 1e-4);
    EXPECT_NEAR(t->localPosition.x, 0.2f, 1e-4);
    // The count is of tweens matched, not of tweens changed: the transform's tween was already
    // playing.
    EXPECT_EQ(Tweens::PlayById("arrowTween"), 2);
    // 27 more steps take `a` from 0.1 to its end exactly; the transform's tween got there 3 steps
    // earlier.
    h.Step(27);
    EXPECT_EQ(a, 1);
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST(TweenControl, CompleteAndKillByIdAndByTarget) {
    TestHarness h;
    float v[4] = {0, 0, 0, 0};
    int done[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) Linear(v[i], 5, 2).SetId(i < 2 ? "x" : "y").OnComplete([&done, i] { ++done[i]; });
    auto* w = GameObject::Create("w")->AddComponent<FakeWidget>();
    // The cast picks the overload that fades the colour, as the widget is an alpha target too.
    // This completion shares done[0] with the first tween, so that count ends at 2.
    Tweens::Fade(static_cast<IColorTweenTarget*>(w), 0, 1).OnComplete([&] { ++done[0]; });
    h.Step(6);
    EXPECT_EQ(Tweens::CompleteById("x"), 2);
    EXPECT_EQ(v[0], 5);
    EXPECT_EQ(v[1], 5);
    EXPECT_EQ(done[0], 1);
    EXPECT_EQ(Tweens::KillById("y"), 2);  // without completing: values stay, no callbacks
    // 6 steps are 0.2 s of 2 s, a tenth of the way to 5.
    EXPECT_NEAR(v[2], 0.5f, 1e-4);
    EXPECT_EQ(done[2], 0);
    // The widget is found through any of its parts.
    EXPECT_TRUE(Tweens::IsTweening(w));
    // The tween was made through the IColorTweenTarget base, and a base subobject can have another
    // address than the component. Lookup must therefore go by the object and not by the raw
    // pointer.
    EXPECT_TRUE(Tweens::IsTweening(static_cast<const Component*>(w)));
    EXPECT_EQ(Tweens::KillByTarget(static_cast<const Component*>(w), true), 1);
    EXPECT_EQ(w->color.a, 0);
    EXPECT_EQ(done[0], 2);
    float fresh = 0;
    Linear(fresh, 7, 1).SetId("fresh");  // not advanced yet, still found
    EXPECT_EQ(Tweens::CompleteById("fresh"), 1);
    EXPECT_EQ(fresh, 7);
    // 60 steps cover the full 2 s, so a killed tween that was still alive would have completed by
    // now.
    h.Step(60);
    EXPECT_EQ(done[1], 1);
    EXPECT_EQ(done[3], 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// The callback reuses the id that is being completed. A search that also took in new tweens would
// finish the follow-up at once, and `release` would jump to 0 without being seen to move.
TEST(TweenControl, CompleteAllByIdLeavesTweensMadeByItsCallbacksRunning) {
    TestHarness h;
    float cover = 0, release = 1;
    Tween followUp;
    Linear(cover, 1, 2).SetId("screenEffect").OnComplete([&] {
        followUp = Linear(release, 0, 1).SetId("screenEffect");
    });
    h.Step(30);
    EXPECT_EQ(Tweens::CompleteById("screenEffect"), 1);
    EXPECT_EQ(cover, 1);
    ASSERT_TRUE(followUp.IsActive());
    EXPECT_FALSE(followUp.IsStarted());
    h.Step(15);
    EXPECT_NEAR(release, 0.5f, 1e-4);
    EXPECT_EQ(Tweens::CompleteById("screenEffect"), 1);
    EXPECT_EQ(release, 0);
}

TEST(TweenControl, KillingFromInsideCallbacksIsSafe) {
    TestHarness h;
    float a = 0, b = 0, c = 0;
    int aDone = 0, bDone = 0, cDone = 0;
    // The handle must exist before a callback can use it, so OnUpdate is attached in a separate
    // statement. The lambda holds the handle by reference.
    Tween ta = Linear(a, 1, 1).OnComplete([&] { ++aDone; });
    ta.OnUpdate([&] {
        if (a >= 0.2f) ta.Kill();  // itself, from its own update
    });
    Tween tb = Linear(b, 1, 0.5f).SetId("b").OnComplete([&] { ++bDone; });
    tb.OnUpdate([&] {
        if (b >= 0.5f) Tweens::KillById("b", true);  // completes itself: one completion only
    });
    Linear(c, 1, 0.1f).OnComplete([&] {
        ++cDone;
        Tweens::KillAll();
    });
    h.Step(2);
    EXPECT_EQ(bDone, 0);
    // This is frame 3, where `a` is about 0.1 and `b` about 0.2, both below the thresholds in
    // their update callbacks. KillAll ends them without completing them, so their counts stay at
    // 0.
    h.Step(1);  // c completes and kills everything still running
    EXPECT_EQ(cDone, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    h.Step(30);
    EXPECT_EQ(aDone + bDone, 0);

    Tween td = Linear(a, 2, 0.5f);
    td.OnUpdate([&] {
        if (a >= 0.5f) Tweens::KillById("b", true);
    });
    Tween te = Linear(b, 2, 0.5f).SetId("b").OnComplete([&] { ++bDone; });
    // Completes the tween from its own first update: `b` jumps to 2 after one frame of fifteen,
    // and the completion is counted once.
    te.OnUpdate([&] { te.Kill(true); });
    h.Step(1);
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b, 2);
}

TEST(TweenControl, ATweenWhoseTargetIsRemovedEndsSilently) {
    TestHarness h;
    Transform* t = NewTransform();
    auto* w = GameObject::Create("w")->AddComponent<FakeWidget>();
    int callbacks = 0;
    Tween move = Tweens::MoveLocalX(t, 5, 1).OnComplete([&] { ++callbacks; });
    Tween fade = Tweens::Fade(static_cast<IAlphaTweenTarget*>(w), 0, 1).OnUpdate([&] { ++callbacks; });
    h.Step(1);
    // Drops the update of the first frame, so that the count below covers just the frame of the
    // removal and what follows.
    callbacks = 0;
    Object::Destroy(t->gameObject());
    Object::Destroy(w->gameObject());
    h.Step(1);  // removed at the end of this frame
    // Destroy takes effect at the end of the frame, so the fade still gets one update. After that
    // neither the fade's update nor the move's completion may run, and Complete on the dead handle
    // does nothing.
    EXPECT_EQ(callbacks, 1);
    h.Step(1);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    move.Complete();
    EXPECT_EQ(Tweens::CompleteById("none"), 0);
    EXPECT_EQ(callbacks, 1);
}

TEST(TweenControl, ACallbackThatThrowsIsLoggedWithItsObjectAndEveryTweenGoesOn) {
    {
        TestHarness h;
        Transform* thrower = NewTransform("thrower");
        Transform* mover = NewTransform("mover");
        auto* probe = mover->gameObject()->AddComponent<tweentest::Probe>();
        int lateUpdates = 0;
        probe->lateUpdate = [&] { ++lateUpdates; };
        Tweens::MoveLocalX(thrower, 1, 0.1f).OnComplete([] { throw std::runtime_error("tween boom"); });
        // Throws an int, which is not a std::exception, so a handler for that type alone would let
        // it escape.
        Tweens::MoveLocalX(thrower, 3, 0.5f).SetDelay(0.1f).OnStart([] { throw 7; });
        Tweens::MoveLocalX(mover, 10, 1).SetEase(Ease::Linear);
        h.Step(5);
        EXPECT_TRUE(h.HasLog(LogLevel::Exception, "tween boom"));
        EXPECT_TRUE(h.HasLog(LogLevel::Exception, "'thrower'"));
        EXPECT_EQ(h.CountLogs(LogLevel::Exception), 2);
        // Late updates ran in all 5 frames, so a throwing callback does not cut short the rest of
        // the frame.
        EXPECT_EQ(lateUpdates, 5);
        float x = mover->localPosition.x;
        float y = 0;
        Linear(y, 1, 1);
        h.Step();
        EXPECT_GT(mover->localPosition.x, x);
        EXPECT_GT(y, 0);
        EXPECT_GT(thrower->localPosition.x, 1);  // the tween whose start threw still plays
    }
    // The first harness is gone by the end of the block above, so this one checks state that could
    // outlast a harness.
    TestHarness h;  // and nothing is left frozen for the next user
    float v = 0;
    Linear(v, 1, 1);
    h.Step();
    EXPECT_GT(v, 0);
}
