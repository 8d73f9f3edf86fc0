// When tweens advance: the frame's tween phase, scaled or unscaled time, delays, start values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

#include "engine_tween/TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::NewTransform;
using tweentest::Probe;

namespace {
Tween Linear(float& v, float to, float seconds) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, seconds).SetEase(Ease::Linear);
}
}  // namespace

TEST(TweenTiming, OneSecondEndsOnTheThirtiethFrameAndRunsItsCallbacksOnce) {
    TestHarness h;
    float v = 0;
    int starts = 0, updates = 0, completes = 0;
    Linear(v, 10, 1).OnStart([&] { ++starts; }).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completes; });
    h.Step(15);
    EXPECT_NEAR(v, 5, 1e-4);
    h.Step(14);
    EXPECT_EQ(completes, 0);
    h.Step(1);
    EXPECT_EQ(v, 10);
    h.Step(5);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(updates, 30);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST(TweenTiming, AdvancesBetweenUpdateAndLateUpdateAndCallbackTweensWaitForTheNextFrame) {
    TestHarness h;
    Transform* t = NewTransform();
    std::vector<float> seenInUpdate, seenInLate;
    auto* probe = t->gameObject()->AddComponent<Probe>();
    probe->update = [&] { seenInUpdate.push_back(t->localPosition.x); };
    probe->lateUpdate = [&] { seenInLate.push_back(t->localPosition.x); };
    Tweens::MoveLocalX(t, 30, 1).SetEase(Ease::Linear);
    float late = 0;
    Tween follow;
    Tweens::DelayedCall(0, [&] { follow = Linear(late, 1, 1); });
    h.Step(2);
    ASSERT_EQ(seenInUpdate.size(), 2u);
    EXPECT_NEAR(seenInUpdate[0], 0, 1e-5);
    EXPECT_NEAR(seenInLate[0], 1, 1e-4);
    EXPECT_NEAR(seenInUpdate[1], 1, 1e-4);
    EXPECT_NEAR(seenInLate[1], 2, 1e-4);
    // Made by a callback in frame 1, first advanced in frame 2.
    EXPECT_NEAR(follow.Elapsed(), 1.0 / 30, 1e-6);
}

TEST(TweenTiming, ScaledByTimeScaleUnlessUnscaled) {
    TestHarness h;
    float scaled = 0, unscaled = 0;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUnscaled();
    Time::timeScale = 0.5f;
    h.Step(30);
    EXPECT_NEAR(scaled, 0.5f, 1e-4);
    EXPECT_EQ(unscaled, 1);
    Time::timeScale = 0;
    h.Step(10);
    EXPECT_NEAR(scaled, 0.5f, 1e-4);
    Time::timeScale = 0.5f;
    h.Step(30);
    EXPECT_EQ(scaled, 1);
}

TEST(TweenTiming, ZeroLengthCompletesOnTheNextUpdateEvenWithTimeStopped) {
    TestHarness h;
    float v = 0;
    bool done = false;
    Linear(v, 3, 0).OnComplete([&] { done = true; });
    Time::timeScale = 0;
    EXPECT_FALSE(done);
    h.Step();
    EXPECT_TRUE(done);
    EXPECT_EQ(v, 3);
}

TEST(TweenTiming, DelayWaitsAndStartValuesAreTakenWhenTheTweenStarts) {
    TestHarness h;
    float v = 0;
    bool started = false;
    Linear(v, 10, 1).SetDelay(0.5f).OnStart([&] { started = true; });
    h.Step(14);
    EXPECT_FALSE(started);
    v = 4;  // changed during the delay: the tween starts from here
    h.Step(1);
    EXPECT_TRUE(started);
    EXPECT_EQ(v, 4);
    h.Step(15);
    EXPECT_NEAR(v, 7, 1e-4);
    h.Step(15);
    EXPECT_EQ(v, 10);
}

TEST(TweenTiming, RelativeEndsAndTheProjectDefaultEase) {
    TestHarness h;
    Transform* t = NewTransform();
    t->localPosition = {1, 2, 0};
    Tweens::MoveLocalX(t, 0.5f, 0.5f).SetRelative();
    Tweens::defaultEase = Ease::InQuad;
    float v = 0;
    Tweens::To([&] { return v; }, [&](float x) { v = x; }, 8, 1);  // no ease given
    h.Step(15);
    EXPECT_NEAR(v, 2, 1e-4);
    EXPECT_EQ(t->localPosition.x, 1.5f);
}

TEST(TweenTiming, ResetForgetsTweensAndRestoresTheDefaultEase) {
    float v = 0;
    {
        TestHarness h;
        Tweens::defaultEase = Ease::Linear;
        Linear(v, 1, 1);
        EXPECT_EQ(Tweens::ActiveCount(), 1);
    }
    TestHarness h;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(Tweens::defaultEase, Ease::OutQuad);
    h.Step(30);
    EXPECT_EQ(v, 0);
}

namespace {
// Records the progress each step shows.
struct ProgressProbe : TweenCore {
    std::vector<float> seen;
    void ApplyProgress(float eased) override { seen.push_back(eased); }
};

// A loop's progress at `position`, worked out from its loop number.
float ProgressFromScratch(double position, float duration, LoopType type) {
    const double loop = std::floor(position / duration);
    float t = static_cast<float>((position - loop * duration) / duration);
    if (type == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) t = 1 - t;
    return t <= 0 ? 0.0f : (t >= 1 ? 1.0f : t);
}
}  // namespace

// Inside the first loop the progress is worked out without the loop number. Random lengths
// (tiny, huge, not exact in binary), loop counts and kinds, delays, and times anywhere in the
// play (often just below a loop's end or on it, and going back): every step shows the bits of
// the progress worked out from the loop number.
TEST(TweenTiming, ProgressInEveryLoopHasTheBitsOfTheLoopNumberWay) {
    std::mt19937 rng(23);
    const float lengths[] = {1.0f, 0.1f, 1.0f / 3, 2.5f, 1e-4f, 1e-30f, 7e5f, 4.0f, 0.7f};
    int steps = 0;
    for (int round = 0; round < 400; ++round) {
        ProgressProbe probe;
        probe.ease = Ease::Linear;
        probe.duration = lengths[rng() % std::size(lengths)] * (rng() % 2 ? 1.0f : std::uniform_real_distribution<float>(0.5f, 2.0f)(rng));
        probe.loops = static_cast<int>(rng() % 4);  // 0 and 1 play once
        if (rng() % 5 == 0) probe.loops = -1;
        probe.loopType = rng() % 2 ? LoopType::Yoyo : LoopType::Restart;
        probe.delay = rng() % 3 ? 0.0f : 0.25f;
        const double loopsPlayed = probe.loops > 1 ? probe.loops : (probe.loops < 0 ? 6 : 1);
        for (int step = 0; step < 20; ++step) {
            double position;
            const double k = static_cast<double>(rng() % static_cast<unsigned>(loopsPlayed));
            switch (rng() % 4) {
                case 0: position = (k + 1) * probe.duration; break;  // on a loop's end
                case 1: position = std::nextafter((k + 1) * probe.duration, 0.0); break;
                case 2: position = k * probe.duration; break;
                default: position = (k + std::uniform_real_distribution<double>(0, 1)(rng)) * probe.duration; break;
            }
            const double full = probe.PlayDuration();
            if (position >= full - TweenCore::kEpsilon) continue;  // the end is shown its own way
            probe.seen.clear();
            probe.GotoTime(probe.delay + position);
            if (probe.delay + position - probe.delay != position) continue;  // the delay rounded it
            ASSERT_EQ(probe.seen.size(), 1u);
            const float expected = ProgressFromScratch(position, probe.duration, probe.loopType);
            ASSERT_EQ(std::bit_cast<uint32_t>(probe.seen[0]), std::bit_cast<uint32_t>(expected))
                << "length " << probe.duration << " position " << position;
            ++steps;
        }
    }
    EXPECT_GT(steps, 3000);
}
