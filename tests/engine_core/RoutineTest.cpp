/*
 * Runs coroutines and delayed calls in a stepped test world and checks in which frame each part
 * happens. Routines write lines such as "real@30" to a journal, and a helper reads the frame
 * number back. Frame numbers start at 0 and go up by one with each step of 1/30 second; a routine
 * started between steps runs to its first wait under the number of the frame last run. The last
 * test uses counters instead and compares them with a model under random changes.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <vector>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {

struct Runner : Component {
    Journal* j = nullptr;
    explicit Runner(Journal* jj) : j(jj) {}
    void LateUpdate() override {
        // The delayed-call test passes a null journal, and this callback still runs in each of its
        // frames. The routines make no such check, so they need a real journal.
        if (j) j->Add("late@" + std::to_string(Time::frameCount));
    }

    Routine Scaled(double s) {
        co_await WaitForSeconds(s);
        j->Add("scaled@" + std::to_string(Time::frameCount));
    }
    Routine Real(double s) {
        co_await WaitForSecondsRealtime(s);
        j->Add("real@" + std::to_string(Time::frameCount));
    }
    Routine Frames() {
        j->Add("f0@" + std::to_string(Time::frameCount));
        co_await NextFrame();
        j->Add("f1@" + std::to_string(Time::frameCount));
        co_await NextFrame();
        j->Add("f2@" + std::to_string(Time::frameCount));
    }
    Routine EndOfFrame() {
        co_await WaitForEndOfFrame();
        j->Add("eof@" + std::to_string(Time::frameCount));
    }
    Routine Child() {
        j->Add("child-start");
        co_await NextFrame();
        j->Add("child-end@" + std::to_string(Time::frameCount));
    }
    Routine Parent() {
        j->Add("parent-start");
        // The child's body runs up to its first wait inside this await, and the parent goes on in
        // the same frame in which the child ends.
        co_await Child();
        j->Add("parent-end@" + std::to_string(Time::frameCount));
    }
    Routine Instant() {
        j->Add("instant");
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        j->Add("after-instant@" + std::to_string(Time::frameCount));
    }
    Routine Until(bool* flag) {
        co_await WaitUntil([flag] { return *flag; });
        j->Add("until@" + std::to_string(Time::frameCount));
    }
    // Each zero wait still costs one frame: started in frame 2, this logs z0@2, z1@3 and z2@4.
    Routine ZeroWaits() {
        j->Add("z0@" + std::to_string(Time::frameCount));
        co_await WaitForSeconds(0);
        j->Add("z1@" + std::to_string(Time::frameCount));
        co_await WaitForSecondsRealtime(0);
        j->Add("z2@" + std::to_string(Time::frameCount));
    }
    Routine Forever() {
        for (;;) {
            co_await NextFrame();
            j->Add("tick");
        }
    }
};

// Reads the frame number from the first line that starts with the prefix and an "@": for "real",
// the line "real@30" gives 30. It returns -1 if there is none, which the tests use to mean "not
// yet". Later matches are ignored.
int FrameOf(const Journal& j, const std::string& prefix) {
    for (auto& l : j.lines)
        if (l.rfind(prefix + "@", 0) == 0) return std::stoi(l.substr(prefix.size() + 1));
    return -1;
}

}  // namespace

// At a time scale of 0.5 each frame adds 1/60 second of scaled time, so one real second ends in
// frame 30 and one scaled second in frame 60. The steps run to frames 31 and 61, one past each due
// frame, and the journal shows the exact frame of each end.
TEST(EngineRoutine, ScaledWaitFollowsTimeScaleAndRealWaitIgnoresIt) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>(&j);
    Time::timeScale = 0.5f;
    r->StartCoroutine(r->Scaled(1.0));
    r->StartCoroutine(r->Real(1.0));
    h.Step(31);
    EXPECT_EQ(FrameOf(j, "real"), 30);
    EXPECT_EQ(FrameOf(j, "scaled"), -1);
    h.Step(30);
    EXPECT_EQ(FrameOf(j, "scaled"), 60);
}

TEST(EngineRoutine, RunsAtOnceThenResumesAfterUpdateOnEachNextFrame) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>(&j);
    h.Step();  // frame 1
    r->StartCoroutine(r->Frames());
    EXPECT_EQ(FrameOf(j, "f0"), 1);
    h.Step(2);
    EXPECT_EQ(FrameOf(j, "f1"), 2);
    EXPECT_EQ(FrameOf(j, "f2"), 3);
    // Resumed before LateUpdate of its frame.
    EXPECT_LT(j.IndexOf("f1@2"), j.IndexOf("late@2"));
}

TEST(EngineRoutine, EndOfFrameResumesAfterLateUpdateOfTheSameFrame) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>(&j);
    // The routine is started from inside a frame, while the end of that same frame is still ahead.
    // The flag keeps later Updates from starting another.
    struct Starter : Component {
        Runner* r;
        explicit Starter(Runner* rr) : r(rr) {}
        void Update() override {
            if (!done) r->StartCoroutine(r->EndOfFrame());
            done = true;
        }
        bool done = false;
    };
    GameObject::Create("s")->AddComponent<Starter>(r);
    h.Step();
    EXPECT_EQ(FrameOf(j, "eof"), 1);
    EXPECT_LT(j.IndexOf("late@1"), j.IndexOf("eof@1"));
}

TEST(EngineRoutine, NestedRoutinesResumeTheirParentWhenTheyEnd) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    auto* r = GameObject::Create("r")->AddComponent<Runner>(&j);
    h.Step();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(j.lines[j.IndexOf("parent-start") + 1], "child-start");
    h.Step();
    EXPECT_EQ(FrameOf(j, "child-end"), 2);
    EXPECT_EQ(FrameOf(j, "parent-end"), 2);
    r->StartCoroutine(r->ParentOfInstant());
    EXPECT_EQ(FrameOf(j, "after-instant"), 2);  // no frame lost on a child that ends at once
}

TEST(EngineRoutine, WaitUntilChecksEachFrame) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    bool flag = false;
    auto* r = GameObject::Create("r")->AddComponent<Runner>(&j);
    h.Step();
    r->StartCoroutine(r->Until(&flag));
    // The start follows frame 1, so these are frames 2 to 6 with the condition false. The flag is
    // then set between frames, and frame 7 is the first to see it.
    h.Step(5);
    EXPECT_EQ(FrameOf(j, "until"), -1);
    flag = true;
    h.Step();
    EXPECT_EQ(FrameOf(j, "until"), 7);
}

TEST(EngineRoutine, RoutinesEndWithTheirOwnerOrItsDeactivationOrAStop) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>(&j);
    h.Step();
    auto count = [&] { return std::count(j.lines.begin(), j.lines.end(), std::string("tick")); };

    RoutineId id = r->StartCoroutine(r->Forever());
    h.Step(3);
    EXPECT_EQ(count(), 3);
    r->StopCoroutine(id);
    h.Step(3);
    EXPECT_EQ(count(), 3);

    // Switching the object off ends the routine for good: switching it on again does not resume
    // it, so the count stays at 3.
    r->StartCoroutine(r->Forever());
    go->SetActive(false);
    go->SetActive(true);
    h.Step(3);
    EXPECT_EQ(count(), 3);

    r->StartCoroutine(r->Forever());
    h.Step();
    EXPECT_EQ(count(), 4);
    // A routine gets no further turn once its object is destroyed, not even in the first step
    // after this call.
    Object::Destroy(go);
    h.Step(3);
    EXPECT_EQ(count(), 4);
}

TEST(EngineRoutine, StartingOnAnInactiveObjectIsRefused) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* go = GameObject::Create("r");
    auto* r = go->AddComponent<Runner>(&j);
    go->SetActive(false);
    // Calling Frames() only builds the routine; its body waits for StartCoroutine to accept it.
    // Had the body run, it would have logged f0@0 at once, as no step has been made yet.
    EXPECT_FALSE(r->StartCoroutine(r->Frames()));
    EXPECT_FALSE(j.Has("f0@0"));
    EXPECT_TRUE(h.HasLog(LogLevel::Warning, "inactive"));
}

TEST(EngineRoutine, DelayedCallsRunOnScaledTimeAndRepeat) {
    TestHarness h;
    auto* c = GameObject::Create("c")->AddComponent<Runner>(nullptr);
    int once = 0, repeated = 0;
    c->Invoke([&] { ++once; }, 0.5f);
    c->InvokeRepeating([&] { ++repeated; }, 0.0f, 1.0f);
    // Fourteen frames are about 0.47 second, short of the 0.5 delay; the fifteenth reaches it.
    h.Step(14);
    EXPECT_EQ(once, 0);
    h.Step(1);
    EXPECT_EQ(once, 1);
    h.Step(60);
    EXPECT_EQ(once, 1);
    // After 75 frames, or 2.5 seconds, the repeating call has been made at about 0, 1 and 2
    // seconds.
    EXPECT_EQ(repeated, 3);
    EXPECT_TRUE(c->IsInvoking());
    c->CancelInvoke();
    h.Step(60);
    EXPECT_EQ(repeated, 3);
    EXPECT_FALSE(c->IsInvoking());
}

TEST(EngineRoutine, AZeroWaitResumesOnTheNextFrameAtTheEarliestAsAZeroDelayedCallDoes) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    struct Starter : Component {
        Runner* r = nullptr;
        // Starts from Update because routines resume later in the same frame: a zero wait taken as
        // already over could then end in frame 2 instead of frame 3.
        void Update() override {
            if (Time::frameCount != 2) return;
            r->StartCoroutine(r->ZeroWaits());
            r->Invoke([j = r->j] { j->Add("invoke@" + std::to_string(Time::frameCount)); }, 0);
        }
    };
    auto* r = GameObject::Create("r")->AddComponent<Runner>(&j);
    GameObject::Create("s")->AddComponent<Starter>()->r = r;
    h.Step(5);
    EXPECT_EQ(FrameOf(j, "z0"), 2);
    EXPECT_EQ(FrameOf(j, "z1"), 3);
    EXPECT_EQ(FrameOf(j, "z2"), 4);
    EXPECT_EQ(FrameOf(j, "invoke"), 3);
}

TEST(EngineRoutine, AnExceptionFromADelayedCallIsLoggedWithTheObjectsNameAndTheFrameGoesOn) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    auto* c = GameObject::Create("caller")->AddComponent<Runner>(&j);
    int later = 0, repeated = 0;
    c->Invoke([] { throw std::runtime_error("delayed boom"); }, 0);
    c->Invoke([&] { ++later; }, 0);
    // The interval is one frame long, so the call is due in each of the three steps. Three calls
    // show that throwing does not cancel the repeat.
    c->InvokeRepeating([&] {
        ++repeated;
        throw std::runtime_error("repeated boom");
    }, 0, 1.0f / 30);
    h.Step(3);
    EXPECT_TRUE(h.HasLog(LogLevel::Exception, "delayed boom"));
    EXPECT_TRUE(h.HasLog(LogLevel::Exception, "'caller'"));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(FrameOf(j, "late"), 1);  // LateUpdate of the first frame ran
    EXPECT_EQ(j.lines.size(), 3u);
}

namespace {
struct Ticker : Component {
    int ticks = 0;
    int fired = 0;
    Routine Loop() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
};
// The expected state of one Ticker, kept by arithmetic. A step adds running to ticks and pending
// to fired, then clears pending, because the delayed calls here all have zero delay. With two
// routines running and one call pending, a step adds 2 ticks and 1 fired.
struct TickerModel {
    int running = 0;  // routines started and not stopped
    int pending = 0;  // delayed calls not made yet
    int ticks = 0;
    int fired = 0;
};
}  // namespace

// Whether a component has routines or delayed calls is remembered on it, so switching off and
// removing skip the look-up for those with none: random starts, stops, calls, cancels,
// deactivations and removals (new components taking the blocks of removed ones) run exactly the
// routines and calls a model of each component expects, and IsInvoking answers as the model does.
TEST(EngineRoutine, RoutinesAndCallsFollowTheirOwnersOverRandomChanges) {
    TestHarness h;
    std::mt19937 rng(2024);
    constexpr int kCount = 12;
    std::vector<Ticker*> tickers;
    std::vector<TickerModel> model(kCount);
    for (int i = 0; i < kCount; ++i) tickers.push_back(GameObject::Create("t" + std::to_string(i))->AddComponent<Ticker>());
    h.Step();
    for (int round = 0; round < 600; ++round) {
        const int changes = static_cast<int>(rng() % 4);
        for (int c = 0; c < changes; ++c) {
            const int i = static_cast<int>(rng() % kCount);
            Ticker* t = tickers[static_cast<size_t>(i)];
            TickerModel& m = model[static_cast<size_t>(i)];
            switch (rng() % 7) {
                case 0:
                case 1:
                    t->StartCoroutine(t->Loop());
                    ++m.running;
                    ++m.ticks;  // runs to its first wait at once
                    break;
                case 2: t->StopAllCoroutines(); m.running = 0; break;
                case 3:
                    // Switching off ends the routines but not the delayed calls, so pending stays
                    // as it was and those calls are still expected in the next step.
                    t->gameObject()->SetActive(false);
                    t->gameObject()->SetActive(true);
                    m.running = 0;
                    break;
                case 4:
                    // The lambda holds a bare pointer to the component, so a call still pending
                    // has to go when the component is removed.
                    t->Invoke([t] { ++t->fired; }, 0);
                    ++m.pending;
                    break;
                case 5: t->CancelInvoke(); m.pending = 0; break;
                default: {
                    // Removed at the frame's end; the new one is made after that, in a block the
                    // removal gave back.
                    GameObject* go = t->gameObject();
                    Object::Destroy(t);
                    h.Step();
                    // The step above was a whole frame for the other components, so the model must
                    // advance them too, or their real counts would run ahead of it. The removed
                    // one is left out because its routines and calls end with it.
                    for (size_t k = 0; k < tickers.size(); ++k) {
                        if (static_cast<int>(k) == i) continue;
                        model[k].ticks += model[k].running;
                        model[k].fired += model[k].pending;
                        model[k].pending = 0;
                    }
                    tickers[static_cast<size_t>(i)] = go->AddComponent<Ticker>();
                    m = TickerModel{};
                    break;
                }
            }
        }
        // Asked before the step, which makes the pending calls and would leave both sides
        // answering false.
        for (int i = 0; i < kCount; ++i)
            ASSERT_EQ(tickers[static_cast<size_t>(i)]->IsInvoking(), model[static_cast<size_t>(i)].pending > 0) << round;
        h.Step();
        for (int i = 0; i < kCount; ++i) {
            TickerModel& m = model[static_cast<size_t>(i)];
            m.ticks += m.running;
            m.fired += m.pending;
            m.pending = 0;
            ASSERT_EQ(tickers[static_cast<size_t>(i)]->ticks, m.ticks) << round << " " << i;
            ASSERT_EQ(tickers[static_cast<size_t>(i)]->fired, m.fired) << round << " " << i;
        }
    }
}
