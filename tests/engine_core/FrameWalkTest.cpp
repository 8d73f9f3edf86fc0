#include <gtest/gtest.h>

#include <algorithm>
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

// Counts its per-frame calls; two types so two execution orders hold lists.
struct Ticker : Component {
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};
struct OtherTicker : Ticker {};

// Whether a frame's walk must call it, worked out from scratch.
bool Due(const Ticker* t) {
    for (const Transform* a = t->transform(); a; a = a->parent())
        if (!a->gameObject()->activeSelf()) return false;
    return t->enabled() && !t->IsDestroying();
}

}  // namespace

// The walks read bits kept beside each list instead of the components themselves. Random
// switching of objects and components, reparenting, new components and removals: in every
// frame each component gets Update and LateUpdate exactly when it is active and enabled.
TEST(EngineFrameWalk, CallsExactlyTheActiveAndEnabledComponents) {
    TestHarness h;
    ExecutionOrder::Set<OtherTicker>(5);
    std::mt19937 rng(17);
    std::vector<GameObject*> objects;
    std::vector<Ticker*> tickers;
    auto add = [&](GameObject* go) {
        Ticker* t = rng() % 2 ? go->AddComponent<Ticker>() : go->AddComponent<OtherTicker>();
        tickers.push_back(t);
    };
    auto make = [&] {
        Transform* parent = objects.empty() || rng() % 3 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
        objects.push_back(GameObject::Create("o", parent));
        add(objects.back());
    };
    for (int i = 0; i < 30; ++i) make();
    h.Step();  // every one has started
    for (int frame = 0; frame < 300; ++frame) {
        for (int change = 0; change < 4; ++change) {
            GameObject* a = objects[rng() % objects.size()];
            GameObject* b = objects[rng() % objects.size()];
            switch (rng() % 7) {
                case 0:
                case 1: a->SetActive(!a->activeSelf()); break;
                case 2: {
                    Ticker* t = tickers[rng() % tickers.size()];
                    t->SetEnabled(!t->enabled());
                    break;
                }
                case 3:
                    if (!b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform());
                    break;
                case 4: {
                    // A component removed on its own, or a leaf object with its components.
                    if (rng() % 2) {
                        Ticker* t = tickers[rng() % tickers.size()];
                        std::erase(tickers, t);
                        Object::Destroy(t);
                    } else if (a->transform()->children().empty() && objects.size() > 8) {
                        std::erase(objects, a);
                        std::erase_if(tickers, [a](Ticker* t) { return t->gameObject() == a; });
                        Object::Destroy(a);
                    }
                    break;
                }
                default: rng() % 2 ? make() : add(a); break;
            }
        }
        if (frame % 50 == 49) {
            // Most components go at once, so the lists are compacted, then new ones come.
            for (size_t i = 0; i < tickers.size(); ++i)
                if (i % 4) Object::Destroy(tickers[i]);
            std::erase_if(tickers, [](Ticker* t) { return t->IsDestroying(); });
            for (int i = 0; i < 20; ++i) add(objects[rng() % objects.size()]);
        }
        // Those made this frame start in it; the rest keep their counts apart.
        std::vector<int> before, lateBefore;
        std::vector<bool> due;
        for (Ticker* t : tickers) {
            before.push_back(t->updates);
            lateBefore.push_back(t->lates);
            due.push_back(Due(t));
        }
        h.Step();
        for (size_t i = 0; i < tickers.size(); ++i) {
            ASSERT_EQ(tickers[i]->updates - before[i], due[i] ? 1 : 0) << "frame " << frame;
            ASSERT_EQ(tickers[i]->lates - lateBefore[i], due[i] ? 1 : 0) << "frame " << frame;
        }
    }
}

namespace {

enum class WalkKind { None, Fixed, Update, Late };

// A from-scratch model of one walk: the components there were when it began, in execution order
// and then creation order. Each call is checked as it happens: every component the walk passed
// since the last call must have been not due when it was passed (nothing changes between two
// calls), and the one called must be in the model further on.
struct Mover;
struct WalkModel {
    std::mt19937 rng{29};
    std::vector<Ref<GameObject>> objects;
    std::vector<Ref<Mover>> all;
    WalkKind kind = WalkKind::None;
    std::vector<Mover*> order;  // the walk's components at its start
    std::vector<Ref<Mover>> refs;
    size_t next = 0;  // the first position the walk has not passed yet
    int calls = 0, passedOver = 0;
    bool restSwitches = false;  // Stir also takes per-frame calls out of the walks and back
    int restChanges = 0;

    static bool Due(const Mover* m, WalkKind k);
    void Begin(WalkKind k);
    void End();
    void Visited(Mover* m, WalkKind k);
    void MakeMover(GameObject* go);
    void Stir();
};

struct Mover : Component {
    WalkModel* model = nullptr;
    bool started = false;
    void Start() override { started = true; }
    void Rest(uint8_t calls, bool resting) { SetFrameCallsResting(calls, resting); }
    bool Resting(FrameCall call) const { return FrameCallResting(call); }
    void FixedUpdate() override { model->Visited(this, WalkKind::Fixed); }
    void Update() override { model->Visited(this, WalkKind::Update); }
    void LateUpdate() override { model->Visited(this, WalkKind::Late); }
};
struct EarlyMover : Mover {};
struct LateMover : Mover {};

// First in every walk: it opens the model of the walk (and closes the one before).
struct WalkOpener : Component {
    WalkModel* model = nullptr;
    void FixedUpdate() override { model->Begin(WalkKind::Fixed); }
    void Update() override { model->Begin(WalkKind::Update); }
    void LateUpdate() override { model->Begin(WalkKind::Late); }
};

bool WalkModel::Due(const Mover* m, WalkKind k) {
    for (const Transform* a = m->transform(); a; a = a->parent())
        if (!a->gameObject()->activeSelf()) return false;
    const FrameCall call = k == WalkKind::Fixed ? kFixedUpdateCall : k == WalkKind::Update ? kUpdateCall : kLateUpdateCall;
    return m->enabled() && !m->IsDestroying() && m->started && !m->Resting(call);
}

void WalkModel::Begin(WalkKind k) {
    End();
    kind = k;
    order.clear();
    refs.clear();
    for (auto& r : all)
        if (Mover* m = r.get()) order.push_back(m);
    std::stable_sort(order.begin(), order.end(), [](const Mover* a, const Mover* b) {
        if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
        return a->GetInstanceID() < b->GetInstanceID();
    });
    for (Mover* m : order) refs.emplace_back(m);
    next = 0;
}

void WalkModel::End() {
    if (kind == WalkKind::None) return;
    // The rest of the walk passed over every component left, each not due.
    for (size_t q = next; q < order.size(); ++q) {
        if (!refs[q]) continue;  // removed since (its removal needs it not due)
        ASSERT_FALSE(Due(order[q], kind)) << "a due component was not called at the end of a walk";
        ++passedOver;
    }
    kind = WalkKind::None;
    std::erase_if(all, [](const Ref<Mover>& r) { return !r; });
    std::erase_if(objects, [](const Ref<GameObject>& r) { return !r; });
}

void WalkModel::Visited(Mover* m, WalkKind k) {
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(kind, k) << "a call outside its walk";
    auto at = std::find(order.begin() + static_cast<std::ptrdiff_t>(next), order.end(), m);
    ASSERT_NE(at, order.end()) << "called twice, out of order, or made during the walk";
    const size_t p = static_cast<size_t>(at - order.begin());
    for (size_t q = next; q < p; ++q) {
        ASSERT_FALSE(Due(order[q], k)) << "the walk passed over a due component";
        ++passedOver;
    }
    ASSERT_TRUE(Due(m, k));
    next = p + 1;
    ++calls;
    Stir();
}

void WalkModel::MakeMover(GameObject* go) {
    Mover* m;
    switch (rng() % 3) {
        case 0: m = go->AddComponent<Mover>(); break;
        case 1: m = go->AddComponent<EarlyMover>(); break;
        default: m = go->AddComponent<LateMover>(); break;
    }
    m->model = this;
    all.emplace_back(m);
}

// A call's random work on the world: components and objects switched both ways (ahead of the
// walk and behind it), removed, moved and made.
void WalkModel::Stir() {
    auto pickMover = [&]() -> Mover* {
        Mover* m = all[rng() % all.size()].get();
        return m && !m->IsDestroying() ? m : nullptr;
    };
    auto pickObject = [&]() -> GameObject* {
        GameObject* g = objects[rng() % objects.size()].get();
        return g && !g->IsDestroying() ? g : nullptr;
    };
    if (restSwitches && rng() % 2 == 0) {
        // Calls taken out and put back, on both sides of the walk, the caller's own too.
        if (Mover* m = pickMover()) {
            m->Rest(static_cast<uint8_t>(1 + rng() % kAllFrameCalls), rng() % 2 == 0);
            ++restChanges;
        }
    }
    const int changes = static_cast<int>(rng() % 3);
    for (int i = 0; i < changes; ++i) {
        const unsigned what = rng() % 20;
        if (what < 8) {
            if (Mover* m = pickMover()) m->SetEnabled(!m->enabled());
        } else if (what < 13) {
            if (GameObject* g = pickObject()) g->SetActive(!g->activeSelf());
        } else if (what < 14) {
            if (Mover* m = pickMover()) Object::Destroy(m);
        } else if (what < 15) {
            if (GameObject* g = pickObject(); g && objects.size() > 40) Object::Destroy(g);
        } else if (what < 17) {
            GameObject* a = pickObject();
            GameObject* b = pickObject();
            if (a && b && !b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform());
        } else if (all.size() < 500) {
            GameObject* parent = pickObject();
            GameObject* g = GameObject::Create("m", rng() % 2 && parent ? parent->transform() : nullptr);
            objects.emplace_back(g);
            MakeMover(g);
        }
    }
}

}  // namespace

// Calls made during the walks switch components on and off on both sides of the walk, remove
// and make them: each walk calls exactly the components that are due when it reaches them, in
// order, and none made since it began. Several lists each longer than one word of live bits.
namespace {
void RunWalkModel(bool restSwitches) {
    TestHarness h;
    ExecutionOrder::Set<WalkOpener>(-100);
    ExecutionOrder::Set<EarlyMover>(-3);
    ExecutionOrder::Set<LateMover>(4);
    WalkModel model;
    model.restSwitches = restSwitches;
    GameObject::Create("opener")->AddComponent<WalkOpener>()->model = &model;
    for (int i = 0; i < 300; ++i) {
        GameObject* parent = nullptr;
        if (!model.objects.empty() && i % 4 != 0) parent = model.objects[model.rng() % model.objects.size()].get();
        GameObject* g = GameObject::Create("m", parent ? parent->transform() : nullptr);
        model.objects.emplace_back(g);
        model.MakeMover(g);
        if (i % 3 == 0) model.MakeMover(g);
    }
    for (int frame = 0; frame < 120; ++frame) {
        h.Step();
        model.End();
        if (::testing::Test::HasFatalFailure()) return;
        if (frame % 40 == 39) {
            // Most go at once, so the lists are compacted under the live bits.
            for (size_t i = 0; i < model.all.size(); ++i)
                if (i % 5 && model.all[i]) Object::Destroy(model.all[i].get());
            h.Step();
            model.End();
        }
    }
    EXPECT_GT(model.calls, restSwitches ? 8000 : 20000);
    EXPECT_GT(model.passedOver, 5000);
    if (restSwitches) {
        EXPECT_GT(model.restChanges, 5000);
    }
    ExecutionOrder::Set<WalkOpener>(0);
    ExecutionOrder::Set<EarlyMover>(0);
    ExecutionOrder::Set<LateMover>(0);
}
}  // namespace

TEST(EngineFrameWalk, CallsMadeDuringAWalkChangeWhatItVisitsExactlyAsTheyHappen) { RunWalkModel(false); }

// The same with per-frame calls taken out of the walks and put back at random, during the walks
// and on both sides of them: a resting call is passed over, one put back is called where it
// stands, by the walk under way when it is still ahead.
TEST(EngineFrameWalk, RestingCallsArePassedOverAndCalledInPlaceOncePutBack) { RunWalkModel(true); }

namespace {
// Its constructor makes another object with a component of the same list, which is listed first;
// the outer one still goes before it, in creation order.
struct Nester : Component {
    Journal* j;
    std::string tag;
    GameObject* inner = nullptr;
    Nester(Journal* jj, std::string t, bool makeInner, bool innerActive) : j(jj), tag(std::move(t)) {
        if (!makeInner) return;
        inner = GameObject::Create(tag + "-inner");
        inner->SetActive(innerActive);
        inner->AddComponent<Nester>(j, tag + "-inner", false, false);
    }
    void Update() override { j->Add(tag); }
};
}  // namespace

// A component slotted in before one already listed: its live bit and those it shifted (across
// words of bits too) stay with their components, also when they are switched afterwards.
TEST(EngineFrameWalk, AComponentListedBeforeAnotherKeepsItsOwnLiveBit) {
    struct Case {
        int before;  // components listed ahead
        bool outerActive, innerActive;
    };
    for (const Case& k : {Case{0, true, false}, Case{0, false, true}, Case{63, true, false}, Case{63, false, true},
                          Case{70, true, true}, Case{127, false, false}}) {
        Journal j;
        TestHarness h;
        std::vector<std::string> ahead;
        for (int i = 0; i < k.before; ++i) {
            GameObject::Create("f")->AddComponent<Nester>(&j, "f" + std::to_string(i), false, false);
            ahead.push_back("f" + std::to_string(i));
        }
        GameObject* outer = GameObject::Create("outer");
        outer->SetActive(k.outerActive);
        GameObject* inner = outer->AddComponent<Nester>(&j, "o", true, k.innerActive)->inner;
        for (int round = 0; round < 2; ++round) {
            const bool o = round == 0 ? k.outerActive : !k.outerActive;
            const bool in = round == 0 ? k.innerActive : !k.innerActive;
            if (round == 1) {
                outer->SetActive(o);
                inner->SetActive(in);
            }
            j.lines.clear();
            h.Step();
            std::vector<std::string> expected = ahead;
            if (o) expected.push_back("o");
            if (in) expected.push_back("o-inner");
            EXPECT_EQ(j.lines, expected) << "before " << k.before << " round " << round;
        }
    }
}

namespace {
// Types whose execution orders get their first lists during a walk, before and after the list
// under way.
struct WalkJoinerBefore : Component {
    std::vector<std::string>* log;
    void FixedUpdate() override { log->push_back("before.Fixed"); }
    void Update() override { log->push_back("before.Update"); }
    void LateUpdate() override { log->push_back("before.Late"); }
};
struct WalkJoinerAfter : Component {
    std::vector<std::string>* log;
    void FixedUpdate() override { log->push_back("after.Fixed"); }
    void Update() override { log->push_back("after.Update"); }
    void LateUpdate() override { log->push_back("after.Late"); }
};
// Notes each call with its name; the first call of each kind makes the joiners.
struct WalkMaker : Component {
    std::vector<std::string>* log;
    std::string tag;
    bool makes = false;
    int made = 0;
    void Note(const char* what) {
        log->push_back(tag + "." + what);
        if (!makes || made >= 3) return;
        ++made;
        GameObject* g = GameObject::Create("joiners");
        g->AddComponent<WalkJoinerBefore>()->log = log;
        g->AddComponent<WalkJoinerAfter>()->log = log;
    }
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
};
}  // namespace

// A component made during a walk whose execution order has no list yet: the lists are redone in
// order under the walk, which neither calls a component twice nor skips one, and the new ones
// join the walks from their first frame after Start.
TEST(EngineFrameWalk, AnExecutionOrderListedDuringAWalkKeepsTheWalkInPlace) {
    Journal j;  // both outlive the harness, whose teardown still reports to them
    std::vector<std::string> log;
    TestHarness h;
    ExecutionOrder::Set<WalkJoinerBefore>(-7);
    ExecutionOrder::Set<WalkJoinerAfter>(9);
    ExecutionOrder::Set<EarlyRecorder>(-20);
    GameObject::Create("first")->AddComponent<EarlyRecorder>(&j, "e");  // a list before all
    WalkMaker* makers[3];
    for (int i = 0; i < 3; ++i) {
        makers[i] = GameObject::Create("m")->AddComponent<WalkMaker>();
        makers[i]->log = &log;
        makers[i]->tag = "m" + std::to_string(i);
    }
    h.Step();
    log.clear();
    makers[1]->makes = true;
    h.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"m0.Fixed", "m1.Fixed", "m2.Fixed", "m0.Update", "m1.Update", "m2.Update",
                                             "m0.Late", "m1.Late", "m2.Late"}));
    log.clear();
    h.Step();
    // The joiners made in the last frame's three walks started this frame: each walk calls them
    // in their lists' places, around the makers, once each.
    std::vector<std::string> want;
    for (const char* call : {"Fixed", "Update", "Late"}) {
        for (int i = 0; i < 3; ++i) want.push_back(std::string("before.") + call);
        for (int i = 0; i < 3; ++i) want.push_back("m" + std::to_string(i) + "." + call);
        for (int i = 0; i < 3; ++i) want.push_back(std::string("after.") + call);
    }
    EXPECT_EQ(log, want);
    // Awake, OnEnable, then Start and three calls a frame, for three frames.
    EXPECT_EQ(j.lines.size(), 2u + 1u + 9u);
    ExecutionOrder::Set<WalkJoinerBefore>(0);
    ExecutionOrder::Set<WalkJoinerAfter>(0);
    ExecutionOrder::Set<EarlyRecorder>(0);
}
