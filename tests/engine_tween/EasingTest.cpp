/*
 * Pins down the easing curves with known values and compares the two ways of evaluating them. The
 * first test samples the curves at both ends, outside the range and at the middle. The second
 * feeds ordinary and extreme inputs to Evaluate and EvaluateInline and demands identical bits.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "engine/tween/Easing.h"

using engine::Ease;
using engine::Easing;

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndHasItsShape) {
    struct Case {
        Ease ease;
        float atHalf;
    };
    // An in curve and its out partner add up to 1 at the middle, as in 0.292893 + 0.707107. The
    // back curves leave the range 0 to 1 there, so results must not be clamped, only the input.
    const Case cases[] = {
        {Ease::Linear, 0.5f},        {Ease::InSine, 0.292893f},    {Ease::OutSine, 0.707107f},
        {Ease::InOutSine, 0.5f},     {Ease::InQuad, 0.25f},        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},      {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},    {Ease::InCirc, 0.133975f},    {Ease::OutCirc, 0.866025f},
        {Ease::InOutCirc, 0.5f},     {Ease::InBack, -0.0876975f},  {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},     {Ease::InBounce, 0.234375f},  {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The ends are compared exactly, so that a finished curve lands on its target without a
        // rounding remainder.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1), 1.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.5f), 1.0f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f);
    }
    // Symmetric in-out curves mirror around the middle.
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutCirc, Ease::InOutBack}) {
        // For InOutQuad this is 0.08 + 0.92.
        EXPECT_NEAR(Easing::Evaluate(e, 0.2f) + Easing::Evaluate(e, 0.8f), 1.0f, 1e-5f);
    }
}

// The in-place straight line gives the very bits of Evaluate for every curve, inside, at and
// beyond both ends, for zeros of both signs, tiny values, infinities and NaN.
TEST(Easing, EvaluateInlineGivesTheBitsOfEvaluate) {
    std::vector<float> ts = {0.0f, -0.0f, 1.0f, -1.0f, 2.0f, 1e-40f, -1e-40f, 0.99999994f, 1.0000001f,
                             std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> inside(-0.25f, 1.25f);
    for (int i = 0; i < 400; ++i) ts.push_back(inside(rng));
    // Walks the enum by number, so a curve added after InOutBounce is not covered until this bound
    // moves.
    for (int e = static_cast<int>(Ease::Default); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        for (float t : ts) {
            const float want = Easing::Evaluate(ease, t), got = Easing::EvaluateInline(ease, t);
            // Comparing bits tells 0.0 from -0.0, which == calls equal, and lets NaN match itself,
            // which == never does.
            ASSERT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(want)) << "ease " << e << " t " << t;
        }
    }
}
