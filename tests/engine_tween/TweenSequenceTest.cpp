// Loops of tweens and sequences, and the placement of entries in a sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine_tween/TweenTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "engine/tween/Tweens.h"

using namespace engine;
using tweentest::NewTransform;

namespace {
// Holds `v` by reference, so the float has to live as long as the tween or the sequence that takes
// it.
Tween Linear(float& v, float to, float seconds) {
    return Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, to, seconds).SetEase(Ease::Linear);
}
}  // namespace

// One step is 1/30 s, so 45 steps are 1.5 loops of one second. Restart is then halfway up its
// second loop, while the yoyo tweens are halfway down theirs.
TEST(TweenLoops, RestartYoyoAndEndless) {
    TestHarness h;
    float restart = 0, yoyo = 0, endless = 0;
    int restartDone = 0;
    Linear(restart, 1, 1).SetLoops(3, LoopType::Restart).OnComplete([&] { ++restartDone; });
    Linear(yoyo, 1, 1).SetLoops(2, LoopType::Yoyo);
    Linear(endless, 1, 1).SetLoops(-1, LoopType::Yoyo).SetId("blink");
    h.Step(45);
    EXPECT_NEAR(restart, 0.5f, 1e-4);
    EXPECT_NEAR(yoyo, 0.5f, 1e-4);  // on its way back
    EXPECT_NEAR(endless, 0.5f, 1e-4);
    h.Step(15);
    EXPECT_EQ(yoyo, 0);  // two yoyo loops end where they began
    h.Step(30);
    EXPECT_EQ(restart, 1);
    // Completion is reported once, after the last of the three loops, not at the end of each.
    EXPECT_EQ(restartDone, 1);
    EXPECT_EQ(Tweens::CompleteById("blink"), 0);  // endless tweens cannot be completed
    // Ten more seconds show that the refused completion left the endless tween running.
    h.Step(300);
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::KillById("blink"), 1);
}

// Append, AppendInterval and AppendCallback work from the end of the sequence, Join starts
// together with the entry before it, and Insert takes a time of its own. The inserted fade ends at
// 0.75, before the current end of 1.5, so it does not move what is appended next.
TEST(TweenSequence, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    TestHarness h;
    Transform* t = NewTransform();
    float fade = 1;
    std::vector<std::pair<std::string, int64_t>> events;
    auto mark = [&](std::string what) { events.emplace_back(std::move(what), Time::frameCount); };
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveLocalX(t, 3, 1).SetEase(Ease::Linear))       // 0 - 1
        .Join(Tweens::Scale(t, 2.0f, 0.5f).SetEase(Ease::Linear))    // 0 - 0.5
        .AppendInterval(0.5f)                                         // end 1.5
        .AppendCallback([&] { mark("callback"); })                    // 1.5
        .Insert(0.25f, Linear(fade, 0, 0.5f))                         // 0.25 - 0.75
        .Append(Tweens::MoveLocalY(t, 1, 0.5f).SetEase(Ease::Linear).OnStart([&] { mark("y start"); }));
    s.OnComplete([&] { mark("done"); });
    // 1 s of movement, 0.5 s of interval and 0.5 s of the last move; the join and the insert lie
    // within that.
    EXPECT_FLOAT_EQ(s.Duration(), 2.0f);
    h.Step(15);
    EXPECT_NEAR(t->localPosition.x, 1.5f, 1e-4);
    EXPECT_EQ(t->localScale.x, 2);
    EXPECT_NEAR(fade, 0.5f, 1e-4);
    h.Step(30);
    EXPECT_EQ(t->localPosition.x, 3);
    EXPECT_EQ(fade, 0);
    EXPECT_NEAR(t->localPosition.y, 0, 1e-5);
    h.Step(15);
    EXPECT_EQ(t->localPosition.y, 1);
    // The callback and the start of the y move share frame 45 and keep the order in which they
    // were placed.
    const std::vector<std::pair<std::string, int64_t>> expected = {{"callback", 45}, {"y start", 45}, {"done", 60}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(s.IsActive());
}

TEST(TweenSequence, LoopsReplayEntriesAndCallbacks) {
    TestHarness h;
    Transform* t = NewTransform();
    int calls = 0;
    Sequence restart = Tweens::NewSequence();
    // A callback adds no length, so one loop stays 0.5 s long.
    restart.Append(Tweens::MoveLocalX(t, 1, 0.5f).SetEase(Ease::Linear)).AppendCallback([&] { ++calls; });
    restart.SetLoops(2);
    float v = 0;
    Sequence yoyo = Tweens::NewSequence();
    yoyo.Append(Linear(v, 4, 1)).SetLoops(2, LoopType::Yoyo);
    h.Step(20);  // 0.667 s: second loop of `restart`, started again from 0
    EXPECT_EQ(calls, 1);
    // 0.667 - 0.5 = 0.167 s into the second loop, a third of the way from 0 to 1 again.
    EXPECT_NEAR(t->localPosition.x, 1.0f / 3, 1e-4);
    h.Step(10);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t->localPosition.x, 1);
    EXPECT_EQ(v, 4);
    h.Step(15);
    EXPECT_NEAR(v, 2, 1e-4);
    h.Step(15);
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(yoyo.IsActive());
}

TEST(TweenSequence, NestedSequencesAndOnlyFreshTweensArePlaced) {
    TestHarness h;
    float a = 0, b = 0;
    Sequence inner = Tweens::NewSequence();
    inner.AppendInterval(0.5f).Append(Linear(b, 1, 0.5f));
    Sequence outer = Tweens::NewSequence();
    // The delay of a nested sequence counts as part of its length: 0.5 + 0.25 + 1 = 1.75. The move
    // of `b` therefore runs from 1.25 to 1.75.
    outer.Append(Linear(a, 1, 0.5f)).Append(inner.SetDelay(0.25f));
    EXPECT_FLOAT_EQ(outer.Duration(), 1.75f);
    Tween running = Linear(a, 9, 10);
    h.Step(1);
    outer.Append(running);  // refused: the sequence has started, and the tween too
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "sequence"));
    EXPECT_EQ(Tweens::CompleteById("nothing"), 0);
    // A refused tween goes on by itself and writes the same float as the first entry, so it is
    // killed before `a` is checked.
    running.Kill();
    h.Step(44);
    EXPECT_EQ(a, 1);
    // 45 steps are 1.5 s, the middle of that last half second.
    EXPECT_NEAR(b, 0.5f, 1e-4);
    // Entries are driven by their sequence alone.
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    h.Step(7);  // 1.733 s
    EXPECT_TRUE(outer.IsActive());
    // 53 steps are 1.767 s, the first frame past the length of 1.75.
    h.Step(1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(outer.IsActive());
}

TEST(TweenSequence, ItsOwnEntriesMayKillOrCompleteIt) {
    TestHarness h;
    float a = 0, b = 0;
    int updates = 0, done = 0;
    Sequence killed = Tweens::NewSequence();
    // The kill comes at 0.5 s, in frame 15, so the second half never starts and `b` keeps its 0.
    killed.Append(Linear(a, 1, 0.5f)).AppendCallback([&] { killed.Kill(); }).Append(Linear(b, 1, 0.5f));
    killed.OnUpdate([&] { ++updates; }).OnComplete([&] { ++done; });
    h.Step(15);
    EXPECT_EQ(updates, 14);  // no update from the frame it was killed in
    h.Step(20);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(done, 0);

    Sequence completed = Tweens::NewSequence();
    // Completing from the end of the first entry must still finish the later ones: `b` jumps to 3
    // and the last callback runs once, although the sequence was in the middle of its own update.
    completed.Append(Linear(a, 2, 0.5f).OnComplete([&] { completed.Complete(); }))
        .Append(Linear(b, 3, 0.5f))
        .AppendCallback([&] { ++done; });
    h.Step(15);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(completed.IsActive());
}

// Entries run in time order, those at the same time in the order they were placed, whether
// they were placed in time order (the sort is skipped) or not: random callbacks at a few times
// (many equal) fire in the order of a stable sort of their times, all within one update.
TEST(TweenSequence, EntriesPlacedInOrAgainstTimeOrderRunAsAStableSortOfTheirTimes) {
    std::mt19937 rng(9);
    for (int round = 0; round < 40; ++round) {
        TestHarness h;
        const bool inOrder = round % 2 == 0;
        const int n = 1 + static_cast<int>(rng() % 12);
        std::vector<std::pair<float, int>> placed;
        float at = 0;
        for (int i = 0; i < n; ++i) {
            // A step of 0 repeats the time before it, which produces the ties. Multiples of 0.25
            // are exact in a float, so equal times compare as truly equal.
            if (inOrder) at += static_cast<float>(rng() % 3) * 0.25f;
            else at = static_cast<float>(rng() % 4) * 0.25f;
            placed.emplace_back(at, i);
        }
        std::vector<int> fired;
        Sequence s = Tweens::NewSequence();
        // The init-capture gives each callback its own copy of the index.
        for (auto [t, i] : placed) s.InsertCallback(t, [&fired, i = i] { fired.push_back(i); });
        // Completes without a single step, so the entries all fire here and their order alone is
        // tested.
        s.Complete();
        std::stable_sort(placed.begin(), placed.end(), [](auto& a, auto& b) { return a.first < b.first; });
        std::vector<int> want;
        for (auto& p : placed) want.push_back(p.second);
        EXPECT_EQ(fired, want) << "round " << round;
    }
}
