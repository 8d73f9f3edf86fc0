#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {

// Logs its Update and LateUpdate; `during` runs inside its Update (once, then cleared).
struct Resting : Component {
    Journal* j = nullptr;
    std::string tag;
    std::function<void()> during;
    void Rest(uint8_t calls, bool resting) { SetFrameCallsResting(calls, resting); }
    void Update() override {
        j->Add(tag);
        if (auto f = std::move(during)) {
            during = nullptr;
            f();
        }
    }
    void LateUpdate() override { j->Add(tag + "'"); }
};

}  // namespace

// Four components in one list; some calls are taken out before the frame or during the walk and
// put back: each walk calls the ones in, in creation order, and one put back ahead of the walk
// is called by that walk in its place.
TEST(EngineRestingCalls, APutBackCallKeepsItsPlaceInTheWalk) {
    struct Case {
        const char* name;
        std::function<void(std::vector<Resting*>&)> before;  // ahead of the first frame
        std::vector<std::string> first, second;              // Update calls of two frames
    };
    auto rest = [](int i, bool r) { return [i, r](std::vector<Resting*>& c) { c[static_cast<size_t>(i)]->Rest(kUpdateCall, r); }; };
    auto during = [](int by, int target, bool r) {
        return [by, target, r](std::vector<Resting*>& c) {
            Resting* t = c[static_cast<size_t>(target)];
            c[static_cast<size_t>(by)]->during = [t, r] { t->Rest(kUpdateCall, r); };
        };
    };
    auto both = [](auto a, auto b) { return [a, b](std::vector<Resting*>& c) { a(c), b(c); }; };
    const Case cases[] = {
        {"out before the frame", rest(1, true), {"a", "c", "d"}, {"a", "c", "d"}},
        {"out and back", both(rest(1, true), rest(1, false)), {"a", "b", "c", "d"}, {"a", "b", "c", "d"}},
        {"taken out by one ahead of it", during(0, 2, true), {"a", "b", "d"}, {"a", "b", "d"}},
        {"takes itself out", during(2, 2, true), {"a", "b", "c", "d"}, {"a", "b", "d"}},
        {"taken out by one behind it", during(3, 1, true), {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"put back ahead of the walk", both(rest(2, true), during(0, 2, false)), {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
        {"put back behind the walk", both(rest(0, true), during(2, 0, false)), {"b", "c", "d"}, {"a", "b", "c", "d"}},
        {"the last of a list put back", both(rest(3, true), during(1, 3, false)), {"a", "b", "c", "d"},
         {"a", "b", "c", "d"}},
    };
    for (const Case& k : cases) {
        Journal j;
        TestHarness h;
        std::vector<Resting*> c;
        for (const char* tag : {"a", "b", "c", "d"}) {
            c.push_back(GameObject::Create(tag)->AddComponent<Resting>());
            c.back()->j = &j;
            c.back()->tag = tag;
        }
        h.Step();  // all started
        k.before(c);
        for (const auto* expected : {&k.first, &k.second}) {
            j.lines.clear();
            h.Step();
            std::vector<std::string> updates;
            for (const std::string& l : j.lines)
                if (l.back() != '\'') updates.push_back(l);
            EXPECT_EQ(updates, *expected) << k.name;
            // LateUpdate was never taken out.
            EXPECT_EQ(j.lines.size(), updates.size() + 4) << k.name;
        }
    }
}

// A resting call stays out while the component is switched off and on, its object deactivated
// and reactivated and before it has started; Start and the calls not taken out go on.
TEST(EngineRestingCalls, RestingOutlastsSwitchingAndStartIsStillDelivered) {
    Journal j;
    TestHarness h;
    GameObject* go = GameObject::Create("r");
    go->AddComponent<Recorder>(&j, "r");
    struct Rester : Recorder {
        using Recorder::Recorder;
        void Rest(uint8_t calls, bool resting) { SetFrameCallsResting(calls, resting); }
    };
    auto* r = go->AddComponent<Rester>(&j, "s");
    r->Rest(kUpdateCall | kFixedUpdateCall, true);  // before its first frame
    h.Step();
    EXPECT_TRUE(j.Has("s.Start"));
    EXPECT_TRUE(j.Has("s.LateUpdate"));
    EXPECT_FALSE(j.Has("s.Update"));
    EXPECT_FALSE(j.Has("s.FixedUpdate"));
    EXPECT_TRUE(j.Has("r.Update"));
    r->SetEnabled(false);
    r->SetEnabled(true);
    go->SetActive(false);
    go->SetActive(true);
    j.lines.clear();
    h.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "s.LateUpdate"}));
    r->Rest(kUpdateCall, false);
    r->Rest(kLateUpdateCall, true);
    j.lines.clear();
    h.Step();
    EXPECT_EQ(j.lines, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "s.Update", "r.LateUpdate"}));
}

namespace {

// The reference the resting walk is held to: the same world with every call always in. A worker
// has work queued per call; a call with work logs itself, uses one unit and stirs the world at
// random (work handed to others ahead of the walk and behind it, components and objects switched,
// removed and made). A call without work does nothing at all, so resting it changes nothing
// anyone could see. With `rest` the worker takes a call out once its work runs out and puts it
// back when given work.
struct Worker;
struct Scenario {
    bool rest = false;
    std::mt19937 rng{41};
    std::vector<std::string> log;
    std::vector<Ref<Worker>> workers;
    std::vector<Ref<GameObject>> objects;
    int idleCalls = 0;  // calls that found no work
    int frame = 0;

    Worker* Pick();
    GameObject* PickObject();
    void Make(GameObject* go);
    void Stir();
    void Sweep() {
        std::erase_if(workers, [](const Ref<Worker>& w) { return !w; });
        std::erase_if(objects, [](const Ref<GameObject>& g) { return !g; });
    }
};

constexpr FrameCall kCalls[3] = {kFixedUpdateCall, kUpdateCall, kLateUpdateCall};

struct Worker : Component {
    Scenario* s = nullptr;
    int id = 0;
    int work[3] = {};
    void Give(int call, int units) {
        work[call] += units;
        if (s->rest) SetFrameCallsResting(kCalls[call], false);
    }
    void Do(int call) {
        if (work[call] == 0) {
            ++s->idleCalls;
            return;
        }
        s->log.push_back(std::to_string(s->frame) + ":" + std::to_string(call) + ":" + std::to_string(id));
        --work[call];
        s->Stir();
        if (s->rest && work[call] == 0) SetFrameCallsResting(kCalls[call], true);
    }
    void RestAll() { SetFrameCallsResting(kAllFrameCalls, true); }
    void FixedUpdate() override { Do(0); }
    void Update() override { Do(1); }
    void LateUpdate() override { Do(2); }
};
struct EarlyWorker : Worker {};
struct LateWorker : Worker {};

Worker* Scenario::Pick() {
    if (workers.empty()) return nullptr;
    Worker* w = workers[rng() % workers.size()].get();
    return w && !w->IsDestroying() ? w : nullptr;
}

GameObject* Scenario::PickObject() {
    if (objects.empty()) return nullptr;
    GameObject* g = objects[rng() % objects.size()].get();
    return g && !g->IsDestroying() ? g : nullptr;
}

void Scenario::Make(GameObject* go) {
    Worker* w;
    switch (rng() % 3) {
        case 0: w = go->AddComponent<Worker>(); break;
        case 1: w = go->AddComponent<EarlyWorker>(); break;
        default: w = go->AddComponent<LateWorker>(); break;
    }
    w->s = this;
    w->id = static_cast<int>(log.size() * 1000 + workers.size());
    workers.emplace_back(w);
    if (rest) w->RestAll();
}

void Scenario::Stir() {
    const int changes = static_cast<int>(rng() % 4);
    for (int i = 0; i < changes; ++i) {
        const unsigned what = rng() % 20;
        if (what < 11) {
            if (Worker* w = Pick()) w->Give(static_cast<int>(rng() % 3), 1 + static_cast<int>(rng() % 3));
        } else if (what < 14) {
            if (Worker* w = Pick()) w->SetEnabled(!w->enabled());
        } else if (what < 17) {
            if (GameObject* g = PickObject()) g->SetActive(!g->activeSelf());
        } else if (what < 18) {
            if (Worker* w = Pick(); w && workers.size() > 100) Object::Destroy(w);
        } else if (workers.size() < 400) {
            GameObject* parent = PickObject();
            GameObject* g = GameObject::Create("w", rng() % 2 && parent ? parent->transform() : nullptr);
            objects.emplace_back(g);
            Make(g);
        }
    }
}

// Runs the scenario from a fresh world and answers its log.
std::vector<std::string> Play(bool rest, int* idleCalls) {
    TestHarness h;
    ExecutionOrder::Set<EarlyWorker>(-2);
    ExecutionOrder::Set<LateWorker>(3);
    Scenario s;
    s.rest = rest;
    for (int i = 0; i < 250; ++i) {
        GameObject* parent = i % 3 && !s.objects.empty() ? s.objects[s.rng() % s.objects.size()].get() : nullptr;
        GameObject* g = GameObject::Create("w", parent ? parent->transform() : nullptr);
        s.objects.emplace_back(g);
        s.Make(g);
    }
    for (s.frame = 0; s.frame < 200; ++s.frame) {
        // Work from outside the walks, and frames of none, one or two fixed steps.
        for (int i = 0; i < 40; ++i)
            if (Worker* w = s.Pick()) w->Give(static_cast<int>(s.rng() % 3), 1);
        const unsigned length = s.rng() % 4;
        h.StepFrame(length == 0 ? 1.0 / 60 : length == 1 ? 2.0 / 30 : 1.0 / 30);
        s.Sweep();
    }
    ExecutionOrder::Set<EarlyWorker>(0);
    ExecutionOrder::Set<LateWorker>(0);
    *idleCalls = s.idleCalls;
    return s.log;
}

}  // namespace

// Over random work, switches, removals and new components, made between frames and inside the
// walks: the walks with resting calls make exactly the calls with work of the walks that call
// everyone, in the same order, and never call a component that has nothing to do.
TEST(EngineRestingCalls, RestingWalksMakeTheCallsOfWalksThatCallEveryone) {
    int idleAlwaysIn = 0, idleResting = 0;
    const std::vector<std::string> everyone = Play(false, &idleAlwaysIn);
    const std::vector<std::string> resting = Play(true, &idleResting);
    ASSERT_GT(everyone.size(), 8000u);
    EXPECT_GT(idleAlwaysIn, 30000);
    EXPECT_EQ(idleResting, 0);
    ASSERT_EQ(everyone.size(), resting.size());
    for (size_t i = 0; i < everyone.size(); ++i) ASSERT_EQ(everyone[i], resting[i]) << "call " << i;
}
