// Paths, shakes, punches, text typing and colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine_tween/TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TypingTween.h"

using namespace engine;
using tweentest::FakeWidget;
using tweentest::NewTransform;

// The straight path has segments of length 1 and 3. At half time it must be at x = 2, half of the
// length 4, whereas equal time per segment would put it at x = 1.
TEST(TweenPath, EvenSpeedThroughEveryWaypointEndingOnTheLast) {
    TestHarness h;
    Transform* straight = NewTransform();
    Tweens::Path(straight, {{1, 0, 0}, {4, 0, 0}}, 1).SetEase(Ease::Linear);
    Transform* bend = NewTransform();
    int updates = 0;
    // A start value larger than any distance on this path, so the first update replaces it.
    float nearest = 99;
    Tweens::Path(bend, {{1, 1, 0}, {2, 0, 0}}, 1, PathSpace::World, 20)
        .SetEase(Ease::Linear)
        .OnUpdate([&] {
            ++updates;
            nearest = std::min(nearest, Vector3::Distance(bend->position(), {1, 1, 0}));
        });
    h.Step(15);
    EXPECT_NEAR(straight->position().x, 2, 0.02f);  // half of the length, not of the segments
    h.Step(15);
    EXPECT_EQ(straight->position(), Vector3(4, 0, 0));
    EXPECT_EQ(bend->position(), Vector3(2, 0, 0));
    EXPECT_LT(nearest, 0.1f);
    // One update per frame for 30 frames, the final one included.
    EXPECT_EQ(updates, 30);
}

TEST(TweenPath, LocalAndWorldWaypoints) {
    TestHarness h;
    Transform* parent = NewTransform("parent");
    parent->localPosition = {10, 0, 0};
    Transform* local = NewTransform("local", parent);
    Transform* world = NewTransform("world", parent);
    // The same waypoints are read in two spaces under a parent at x = 10. Local ones end at world
    // x 10 + 2 = 12; world ones end at x = 2, which is local 2 - 10 = -8.
    Tweens::Path(local, {{1, 0, 0}, {2, 1, 0}}, 0.5f, PathSpace::Local);
    Tweens::Path(world, {{1, 0, 0}, {2, 1, 0}}, 0.5f, PathSpace::World);
    h.Step(15);
    EXPECT_EQ(local->position(), Vector3(12, 1, 0));
    EXPECT_EQ(world->position(), Vector3(2, 1, 0));
    EXPECT_EQ(world->localPosition, Vector3(-8, 1, 0));
}

TEST(TweenPath, ARepeatedPointAddsNoDetour) {
    TestHarness h;
    // Paths joined from pieces repeat the start and the corners where the pieces meet.
    Transform* t = NewTransform();
    Tweens::Path(t, {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 1, PathSpace::Local).SetEase(Ease::Linear);
    float last = 0;
    for (int i = 0; i < 30; ++i) {
        h.Step();
        // Moving back at a repeated corner would show as a smaller x than in the frame before.
        EXPECT_GE(t->localPosition.x, last) << i;
        last = t->localPosition.x;
    }
    EXPECT_EQ(t->localPosition, Vector3(3, 0, 0));
}

TEST(TweenTransform, EachAxisTweenChangesItsAxisOnly) {
    // The seven local values: position x, y, z, scale x, y, z and the z rotation.
    auto values = [](const Transform* t) {
        // The order matters: `value` in the cases below is an index into this list.
        return std::vector<float>{t->localPosition.x, t->localPosition.y, t->localPosition.z, t->localScale.x,
                                  t->localScale.y,    t->localScale.z,    t->localRotationZ};
    };
    const struct {
        Tween (*make)(Transform*, float, float);
        size_t value;
    } cases[] = {{&Tweens::MoveLocalX, 0}, {&Tweens::MoveLocalY, 1}, {&Tweens::MoveLocalZ, 2}, {&Tweens::ScaleX, 3},
                 {&Tweens::ScaleY, 4},     {&Tweens::ScaleZ, 5},     {&Tweens::LocalRotateZ, 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // A new harness per case keeps the tween of one axis from running into the next.
        TestHarness h;
        Transform* t = NewTransform();
        t->localPosition = t->localScale = {0.5f, 0.5f, 0.5f};
        t->localRotationZ = 0.5f;
        // All values start at 0.5. After 10 of 30 frames the tweened one is at 0.5 + 1.5 / 3 = 1,
        // and the other six must not have moved.
        c.make(t, 2, 1).SetEase(Ease::Linear);
        EXPECT_TRUE(Tweens::IsTweening(t));
        h.Step(10);
        std::vector<float> expect(7, 0.5f);
        expect[c.value] = 1;
        std::vector<float> got = values(t);
        for (size_t i = 0; i < 7; ++i) EXPECT_NEAR(got[i], expect[i], 1e-4) << i;
    }
}

TEST(TweenVibration, ShakesAlternateFadeAndReturnToTheStart) {
    TestHarness h;
    Transform* plain = NewTransform();
    plain->localPosition = {5, 5, 0};
    Transform* fading = NewTransform();
    // 0.4 s at 10 a second: four swings, one every 3 frames.
    Tweens::ShakePosition(plain, 0.4f, {10, 0, 0}, 10, 0, false).SetEase(Ease::Linear);
    Tweens::ShakePosition(fading, 0.4f, {0, 3, 0}, 10, 0, true).SetEase(Ease::Linear);
    std::vector<float> xs, ys;
    for (int i = 0; i < 4; ++i) {
        // Samples at the end of each swing, where the offset is at its peak.
        h.Step(3);
        xs.push_back(plain->localPosition.x);
        ys.push_back(fading->localPosition.y);
        EXPECT_EQ(plain->localPosition.y, 5);
    }
    // With full strength 10 around x = 5 the peaks are 15, -5 and 15, and the last swing goes home
    // to 5.
    EXPECT_NEAR(xs[0], 15, 1e-3);
    EXPECT_NEAR(xs[1], -5, 1e-3);
    EXPECT_NEAR(xs[2], 15, 1e-3);
    EXPECT_EQ(xs[3], 5);
    // With fading, the strength 3 drops by a third of itself per swing: 3, -2, 1, then 0.
    EXPECT_NEAR(ys[0], 3, 1e-3);
    EXPECT_NEAR(ys[1], -2, 1e-3);
    EXPECT_NEAR(ys[2], 1, 1e-3);
    EXPECT_EQ(ys[3], 0);
}

TEST(TweenVibration, RandomShakesFollowTheSeededRandomSource) {
    auto run = [](uint32_t seed) {
        TestHarness h;
        // Seeded before the shake is made, so all of its random draws come from this seed.
        Random::InitState(seed);
        Transform* t = NewTransform();
        Tweens::ShakePosition(t, 1, {0.05f, 0.025f, 0}, 10, 90, true).SetEase(Ease::OutCirc);
        std::vector<Vector3> path;
        for (int i = 0; i < 30; ++i) {
            h.Step();
            path.push_back(t->localPosition);
            // The strength limits each axis separately, so x and y have bounds of their own; 1e-6
            // allows for rounding.
            EXPECT_LE(std::abs(t->localPosition.x), 0.05f + 1e-6f);
            EXPECT_LE(std::abs(t->localPosition.y), 0.025f + 1e-6f);
        }
        EXPECT_EQ(path.back(), Vector3::zero());
        return path;
    };
    // Whole paths are compared: the same seed repeats the shake exactly, another seed must change
    // it.
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(TweenVibration, PunchSwingsBackByItsElasticity) {
    TestHarness h;
    Transform* t = NewTransform();
    t->localRotationZ = 10;
    // 0.8 s at vibrato 5: four swings of 6 frames.
    Tweens::PunchRotation(t, 40, 0.8f, 5, 1).SetEase(Ease::Linear);
    Transform* s = NewTransform();
    Tweens::PunchScale(s, {0.5f, 0.5f, 0}, 0.8f, 5, 0.5f).SetEase(Ease::Linear);
    // The strength fades by thirds, and the swings to the far side are also multiplied by the
    // elasticity. Rotation from 10 with strength 40 and elasticity 1 gives +40, -40 * 2/3, +40 *
    // 1/3, 0. Scale from 1 with strength 0.5 and elasticity 0.5 gives +0.5, -0.5 * 2/3 * 0.5 =
    // -1/6, +1/6, 0.
    const float rotations[] = {50, 10 - 80.0f / 3, 10 + 40.0f / 3, 10};
    const float scales[] = {1.5f, 1 - 1.0f / 6, 1 + 1.0f / 6, 1};
    for (int i = 0; i < 4; ++i) {
        h.Step(6);
        EXPECT_NEAR(t->localRotationZ, rotations[i], 1e-3) << i;
        EXPECT_NEAR(s->localScale.x, scales[i], 1e-4) << i;
    }
    EXPECT_EQ(s->localScale, Vector3::one());
}

TEST(TweenTyping, CountsUtf16UnitsAndShowsPlaceholders) {
    EXPECT_EQ(TypingTween::CountUnits("あいう", true), 3u);
    // The emoji lies outside the basic plane and takes two UTF-16 units, so the total is 1 + 2 +
    // 1.
    EXPECT_EQ(TypingTween::CountUnits("a😀b", true), 4u);
    EXPECT_EQ(TypingTween::CountUnits("<b>ab</b>c", true), 3u);
    // With tags not recognised their characters count too: 3 + 2 + 4 + 1.
    EXPECT_EQ(TypingTween::CountUnits("<b>ab</b>c", false), 10u);
    EXPECT_EQ(TypingTween::CountUnits("a<b", true), 3u);  // not a tag
    struct Case {
        const char* text;
        size_t typed;
        const char* shown;
    };
    // Placeholders stand for whole characters, not units: a half typed emoji stays hidden behind
    // one. Tags take no typing; a closing tag appears once the text before it is complete. A byte
    // that is not valid UTF-8 counts as one unit and passes through. Its literal is split because
    // the following `a` would otherwise be read as part of the hex escape.
    const Case cases[] = {
        {"あいう", 1, "あ　　"},          {"あいう", 0, "　　　"},          {"a😀b", 2, "a　　"},
        {"a😀b", 3, "a😀　"},            {"<b>ab</b>c", 1, "<b>a　　"},    {"<b>ab</b>c", 2, "<b>ab</b>　"},
        {"\xff" "a", 1, "\xff" "　"},
    };
    for (const Case& c : cases) EXPECT_EQ(TypingTween::Shown(c.text, c.typed, "　", true), c.shown) << c.text;
}

TEST(TweenTyping, TypesALineIntoAWidgetAfterItsDelay) {
    TestHarness h;
    auto* w = GameObject::Create("line")->AddComponent<FakeWidget>();
    const std::string line = "魔王様、おはようございます";  // 13 characters: 0.65 s
    Tweens::TypeText(w, line, 0.05f * 13, "　").SetDelay(0.5f).SetEase(Ease::Linear).SetId("talkAnim");
    h.Step(15);
    // The 15 steps are just the delay of 0.5 s. The line is already laid out in placeholders, so
    // its length does not change while typing.
    EXPECT_EQ(w->text, "　　　　　　　　　　　　　");
    h.Step(3);
    // 3 more steps are 0.1 s, which at 0.05 s a character is two characters.
    EXPECT_EQ(w->text, "魔王　　　　　　　　　　　");
    EXPECT_EQ(Tweens::CompleteById("talkAnim"), 1);
    EXPECT_EQ(w->text, line);
}

TEST(TweenColor, ColourAndAlphaOfTargets) {
    TestHarness h;
    auto* image = GameObject::Create("image")->AddComponent<FakeWidget>();
    auto* text = GameObject::Create("text")->AddComponent<FakeWidget>();
    text->color = {1, 0, 0, 1};
    Tweens::ColorTo(image, {0, 0, 0, 0}, 1).SetEase(Ease::Linear);
    Tweens::Fade(static_cast<IColorTweenTarget*>(text), 0, 1).SetEase(Ease::Linear);
    // The widget keeps `alpha` apart from `color.a`, so this fade and the colour tween can run on
    // one widget without overwriting each other. The cast selects which of the two is faded.
    Tweens::Fade(static_cast<IAlphaTweenTarget*>(image), 0.5f, 0.5f).SetEase(Ease::Linear);
    h.Step(15);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-4);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_EQ(text->color.r, 1);
    EXPECT_NEAR(text->color.a, 0.5f, 1e-4);
    EXPECT_EQ(image->alpha, 0.5f);
}
