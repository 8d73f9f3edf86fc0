// A walk along a path, a shake and a completion that ends another group of tweens by id,
// with a pause by id in the middle.
#include <gtest/gtest.h>

#include <cmath>

#include "engine_tween/TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::FakeWidget;
using tweentest::NewTransform;

// One step is 1/30 s. The sequence plays for 10 frames, is held for 6 and then runs on, so the
// frame numbers checked below are its own time in frames plus 6.
TEST(TweenScenario, WalkShakeAndACompletionThatKillsTheBlinkGroup) {
    TestHarness h;
    Transform* map = NewTransform("map");
    map->localPosition = {2, 0, 0};
    Transform* walker = NewTransform("walker", map);
    walker->localScale = {-1, 1, 1};
    Transform* pot = NewTransform("pot");
    pot->localPosition = {0, -3, 0};
    auto* lamp = GameObject::Create("lamp")->AddComponent<FakeWidget>();

    Tweens::Fade(static_cast<IAlphaTweenTarget*>(lamp), 0, 0.4f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetId("blink");
    const int startX = static_cast<int>(walker->localPosition.x);
    int64_t turnedFrame = -1, shakeStart = -1, doneFrame = -1;
    Tween fadeOut;

    Sequence walk = Tweens::NewSequence();
    walk.Append(Tweens::Path(walker, {{1, 0, 0}, {1.5f, 1, 0}, {2, 1, 0}}, 1, PathSpace::Local)
                    .SetEase(Ease::Linear)
                    .OnUpdate([&] {
                        // Truncation makes this true once the local x reaches 1. The sign test
                        // lets the flip happen a single time.
                        if (static_cast<int>(walker->localPosition.x) > startX && walker->localScale.x < 0) {
                            walker->localScale.x = -walker->localScale.x;
                            turnedFrame = Time::frameCount;
                        }
                    }))
        .Append(Tweens::ShakePosition(pot, 0.3f, {7, 7, 0}, 20, 90, false).OnStart([&] { shakeStart = Time::frameCount; }))
        .InsertCallback(0.5f, [&] {
            Tweens::To([&] { return lamp->color.a; }, [&](float a) { lamp->color.a = a; }, 0, 0.2f)
                .SetLoops(-1, LoopType::Yoyo)
                .SetId("blink");
        });
    walk.SetId("selectMove").OnComplete([&] {
        doneFrame = Time::frameCount;
        EXPECT_EQ(Tweens::KillById("blink"), 2);
        // Takes the id over after the kill. Made before it, this fade would have been killed with
        // the blinks.
        fadeOut = Tweens::Fade(static_cast<IAlphaTweenTarget*>(lamp), 0, 0.5f).SetId("blink");
    });

    h.Step(10);
    EXPECT_EQ(Tweens::PauseById("selectMove"), 1);
    const Vector3 heldAt = walker->localPosition;
    h.Step(6);
    EXPECT_EQ(walker->localPosition, heldAt);
    EXPECT_TRUE(Tweens::IsTweening(static_cast<IAlphaTweenTarget*>(lamp), true));  // the blink runs on
    EXPECT_EQ(Tweens::PlayById("selectMove"), 1);
    h.Step(20);  // 30 frames of walking
    EXPECT_EQ(walker->localPosition, Vector3(2, 1, 0));
    EXPECT_EQ(walker->position(), Vector3(4, 1, 0));
    // The walker had not turned when the hold began, and a paused sequence sends no updates that
    // could turn it.
    EXPECT_GT(turnedFrame, 16);
    EXPECT_EQ(walker->localScale.x, 1);
    // 30 frames of walking plus the 6 held ones.
    EXPECT_EQ(shakeStart, 36);
    h.Step(4);
    EXPECT_NE(pot->localPosition, Vector3(0, -3, 0));
    EXPECT_LE(std::abs(pot->localPosition.x), 7 + 1e-4f);
    h.Step(5);
    // The walk and the shake last 1.3 s, which is 39 frames, plus 6.
    EXPECT_EQ(doneFrame, 45);
    EXPECT_EQ(pot->localPosition, Vector3(0, -3, 0));
    // The blinks ended where they were; the fade made by the completion plays on.
    const float alpha = lamp->alpha, colourAlpha = lamp->color.a;
    // 1.5 / 0.4 = 3.75 loops: the fourth runs backwards from 0 to 1 and is three quarters done.
    EXPECT_NEAR(alpha, 0.75f, 1e-3);  // 1.5 s into 0.4 s yoyo loops
    ASSERT_TRUE(fadeOut.IsActive());
    h.Step(5);
    // The lambda blink is gone, so color.a holds still while the new fade lowers `alpha`.
    EXPECT_EQ(lamp->color.a, colourAlpha);
    EXPECT_LT(lamp->alpha, alpha);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    // With the 5 steps before, this makes 15 frames, the full 0.5 s of the fade.
    h.Step(10);
    EXPECT_EQ(lamp->alpha, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
