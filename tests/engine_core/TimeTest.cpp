/*
 * Counts how many fixed steps and frames reach a component while TestHarness drives the clock, and
 * compares the counts and the Time clocks with values worked out by hand. A StepCounter is
 * attached to a fresh object, the harness advances it, and differences of the counters show what
 * ran. Plain harness frames last 1/30 second, the same as the starting fixed step, so at scale 1
 * the two counts move together. Time's fields are static, so what a test sets there applies to the
 * frames that follow.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
// fixedDelta keeps the deltaTime seen inside the latest fixed step, where it must read as the step
// length.
struct StepCounter : Component {
    int fixed = 0, frames = 0;
    float fixedDelta = 0;
    void FixedUpdate() override {
        ++fixed;
        fixedDelta = Time::deltaTime;
    }
    void Update() override { ++frames; }
};
}  // namespace

TEST(EngineTime, EachHarnessFrameHoldsExactlyOneFixedStep) {
    TestHarness h;
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    h.Step(300);
    EXPECT_EQ(c->fixed, 300);
    EXPECT_EQ(c->frames, 300);
    EXPECT_FLOAT_EQ(c->fixedDelta, 1.0f / 30.0f);
    EXPECT_NEAR(Time::time, 10.0, 1e-6);
}

struct ScaleCase {
    float scale;
    int frames;
    int expectedSteps;
};

class EngineTimeScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(EngineTimeScale, FixedStepsFollowTheTimeScale) {
    TestHarness h;
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    h.Step();  // Start
    int before = c->fixed;
    Time::timeScale = GetParam().scale;
    h.Step(GetParam().frames);
    EXPECT_EQ(c->fixed - before, GetParam().expectedSteps);
    EXPECT_EQ(c->frames, GetParam().frames + 1);
}

// Frames times scale gives the steps: 100 x 0.3 is 30. 0.9f and 0.7f are slightly under their
// decimals, so 10 x 0.9f falls just short of 9, yet nine steps must run.
INSTANTIATE_TEST_SUITE_P(Scales, EngineTimeScale,
                         ::testing::Values(ScaleCase{1.0f, 30, 30}, ScaleCase{0.5f, 30, 15}, ScaleCase{0.0f, 30, 0},
                                           ScaleCase{2.0f, 30, 60}, ScaleCase{0.3f, 100, 30},
                                           ScaleCase{0.9f, 10, 9}, ScaleCase{0.7f, 30, 21}));

TEST(EngineTime, LongFrameRunsSeveralStepsButAStallIsCapped) {
    TestHarness h;
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    h.Step();
    int before = c->fixed;
    h.StepFrame(0.1);
    EXPECT_EQ(c->fixed - before, 3);
    before = c->fixed;
    h.StepFrame(30.0);  // a stall
    // 30 seconds hold 900 steps of 1/30, but ten run; the real-time clock below still counts the
    // whole stall.
    EXPECT_EQ(c->fixed - before, 10);
    EXPECT_NEAR(Time::realtimeSinceStartup, 1.0 / 30 + 0.1 + 30.0, 1e-6);
}

TEST(EngineTime, UnscaledClocksIgnoreTheTimeScale) {
    TestHarness h;
    Time::timeScale = 0.5f;
    h.Step(30);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-6);
    EXPECT_NEAR(Time::time, 0.5, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, 1.0 / 30, 1e-6);
    EXPECT_NEAR(Time::deltaTime, 0.5 / 30, 1e-6);
}

TEST(EngineTime, VirtualSystemClockMovesWithFramesAndOnRequest) {
    TestHarness h;
    int64_t start = Time::NowUnixSeconds();
    h.Step(60);
    EXPECT_EQ(Time::NowUnixSeconds() - start, 2);
    Time::AdvanceSystemClock(3600);
    EXPECT_EQ(Time::NowUnixSeconds() - start, 3602);
}

TEST(EngineTime, FramesWithoutFixedStepsAndFixedStepsAlone) {
    TestHarness h;
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    h.Step();
    h.StepFramesWithoutFixed(5);
    EXPECT_EQ(c->fixed, 1);
    EXPECT_EQ(c->frames, 6);
    h.StepFixedOnly(4);
    EXPECT_EQ(c->fixed, 5);
    EXPECT_EQ(c->frames, 6);
}

// A stalled frame runs at most maximumDeltaTime / fixedDeltaTime steps (rounded), kept from
// frame to frame while neither changes. Random changes of both between long frames: each frame
// runs the count worked out afresh from the values it sees.
TEST(EngineTime, AStallRunsTheStepCapOfTheTimesSetNow) {
    TestHarness h;
    auto* c = GameObject::Create("c")->AddComponent<StepCounter>();
    h.Step();
    std::mt19937 rng(11);
    int checked = 0;
    for (int round = 0; round < 300; ++round) {
        // Either one, both, or neither changes.
        const unsigned change = rng() % 4;
        if (change & 1) Time::maximumDeltaTime = std::uniform_real_distribution<float>(0.2f, 1.0f)(rng);
        if (change & 2) Time::fixedDeltaTime = std::uniform_real_distribution<float>(0.1f, 0.3f)(rng);
        // With 0.9 and 0.25 the ratio 3.6 rounds to 4. While the fixed step is still 1/30 the cap
        // is about maximumDeltaTime x 30, so those rounds are skipped below.
        const int cap = std::max(1, static_cast<int>(std::lround(Time::maximumDeltaTime / Time::fixedDeltaTime)));
        // Only stalls long enough that the steps left over are dropped, so no frame carries any.
        if (cap + 2 >= Time::maximumDeltaTime * 30) continue;
        const int before = c->fixed;
        // Two seconds exceed the largest maximumDeltaTime drawn, 1.0, so the cap decides.
        h.StepFrame(2.0);
        ASSERT_EQ(c->fixed - before, cap) << "round " << round;
        ++checked;
    }
    // Guards against a run in which the skip above leaves little to compare.
    EXPECT_GT(checked, 100);
}
