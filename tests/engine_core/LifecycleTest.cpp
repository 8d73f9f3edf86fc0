#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <stdexcept>

#include "Recorder.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
std::vector<std::string> Filter(const Journal& j, const std::string& tag) {
    std::vector<std::string> out;
    for (auto& l : j.lines)
        if (l.rfind(tag + ".", 0) == 0) out.push_back(l.substr(tag.size() + 1));
    return out;
}
}  // namespace

TEST(EngineLifecycle, CallsRunInContractOrderWithinAFrame) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    EXPECT_EQ(Filter(j, "a"), (std::vector<std::string>{"Awake", "OnEnable"}));
    h.Step();
    EXPECT_EQ(Filter(j, "a"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate"}));
    h.Step();
    EXPECT_EQ(Filter(j, "a").size(), 9u);
}

TEST(EngineLifecycle, ExecutionOrderThenCreationOrder) {
    Journal j;
    TestHarness h;
    ExecutionOrder::Set<EarlyRecorder>(-10);
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    GameObject::Create("b")->AddComponent<Recorder>(&j, "b");
    GameObject::Create("c")->AddComponent<EarlyRecorder>(&j, "c");
    h.Step();
    j.lines.clear();
    h.Step();
    std::vector<std::string> updates;
    for (auto& l : j.lines)
        if (l.find(".Update") != std::string::npos) updates.push_back(l);
    EXPECT_EQ(updates, (std::vector<std::string>{"c.Update", "a.Update", "b.Update"}));
    ExecutionOrder::Set<EarlyRecorder>(0);
}

TEST(EngineLifecycle, ComponentMadeDuringUpdateStartsNextFrameBeforeItsFirstUpdate) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    struct Spawner : Component {
        Journal* j;
        explicit Spawner(Journal* jj) : j(jj) {}
        void Update() override {
            if (!made) GameObject::Create("late")->AddComponent<Recorder>(j, "late");
            made = true;
        }
        bool made = false;
    };
    GameObject::Create("s")->AddComponent<Spawner>(&j);
    h.Step(2);  // frame 1: Start of spawner; its Update makes "late"
    auto calls = Filter(j, "late");
    ASSERT_GE(calls.size(), 3u);
    EXPECT_EQ(calls[0], "Awake");
    EXPECT_EQ(calls[1], "OnEnable");
    EXPECT_EQ(calls[2], "Start");
    EXPECT_EQ(calls[3], "FixedUpdate");
}

TEST(EngineLifecycle, InactiveObjectsGetNoCallsAndWakeOnActivation) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("child", parent->transform());
    child->AddComponent<Recorder>(&j, "c");
    h.Step(2);
    EXPECT_TRUE(j.lines.empty());
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(FindObjectOfType<Recorder>(true), nullptr);
    parent->SetActive(true);
    EXPECT_EQ(Filter(j, "c"), (std::vector<std::string>{"Awake", "OnEnable"}));
    h.Step();
    EXPECT_TRUE(j.Has("c.Start"));
    EXPECT_TRUE(j.Has("c.Update"));
    parent->SetActive(false);
    EXPECT_TRUE(j.Has("c.OnDisable"));
    j.lines.clear();
    h.Step();
    EXPECT_TRUE(j.lines.empty());
}

TEST(EngineLifecycle, DisabledComponentSkipsUpdatesButKeepsItsObjectFindable) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    auto* r = GameObject::Create("x")->AddComponent<Recorder>(&j, "x");
    h.Step();
    r->SetEnabled(false);
    EXPECT_TRUE(j.Has("x.OnDisable"));
    j.lines.clear();
    h.Step();
    EXPECT_TRUE(j.lines.empty());
    EXPECT_NE(GameObject::Find("x"), nullptr);
    r->SetEnabled(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"x.OnEnable"}));
}

TEST(EngineLifecycle, StartupHooksRunAfterWakeUpAndBeforeStart) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    SceneManager::RegisterScene("HookScene", [&j] { GameObject::Create("a")->AddComponent<Recorder>(&j, "a"); });
    Engine::RegisterStartupHook("test-hook", [&j] { j.Add("hook"); });
    h.Boot("HookScene");
    h.Step();
    EXPECT_LT(j.IndexOf("a.Awake"), j.IndexOf("hook"));
    EXPECT_LT(j.IndexOf("hook"), j.IndexOf("a.Start"));
    // A second scene does not run the hooks again.
    j.lines.clear();
    h.LoadScene("HookScene");
    EXPECT_FALSE(j.Has("hook"));
    Engine::RegisterStartupHook("test-hook", [] {});
}

TEST(EngineLifecycle, PauseAndFocusReportsFollowTheContractOrder) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
    h.Step();
    j.lines.clear();
    h.SendToBackground();
    h.Step();
    ASSERT_GE(j.lines.size(), 2u);
    EXPECT_EQ(j.lines[0], "a.Pause(true)");
    EXPECT_EQ(j.lines[1], "a.Focus(false)");
    EXPECT_TRUE(Application::isPaused());
    j.lines.clear();
    h.BringToForeground();
    h.Step();
    EXPECT_EQ(j.lines[0], "a.Focus(true)");
    EXPECT_EQ(j.lines[1], "a.Pause(false)");
    EXPECT_FALSE(Application::isPaused());
    // A repeated report of the same state is not delivered twice.
    j.lines.clear();
    h.BringToForeground();
    h.Step();
    EXPECT_FALSE(j.Has("a.Focus(true)"));
}

TEST(EngineLifecycle, ComponentsSwitchedOffByAnEarlierStartStartOnceSwitchedOnAgain) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    struct Hider : Component {
        GameObject* page = nullptr;
        Component* button = nullptr;
        void Start() override {
            page->SetActive(false);
            button->SetEnabled(false);
        }
    };
    auto* hider = GameObject::Create("hider")->AddComponent<Hider>();  // made first, so it starts first
    GameObject* page = GameObject::Create("page");
    page->AddComponent<Recorder>(&j, "page");
    hider->page = page;
    hider->button = GameObject::Create("button")->AddComponent<Recorder>(&j, "button");
    h.Step(2);
    EXPECT_FALSE(j.Has("page.Start"));
    EXPECT_FALSE(j.Has("button.Start"));

    page->SetActive(true);
    hider->button->SetEnabled(true);
    h.Step(2);
    for (const std::string tag : {"page", "button"}) {
        auto calls = Filter(j, tag);
        auto at = [&](const std::string& call) { return std::find(calls.begin(), calls.end(), call) - calls.begin(); };
        ASSERT_NE(at("Start"), static_cast<long>(calls.size())) << tag;
        ASSERT_NE(at("Update"), static_cast<long>(calls.size())) << tag;
        EXPECT_LT(at("Start"), at("FixedUpdate")) << tag;
        EXPECT_LT(at("Start"), at("Update")) << tag;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Start"), 1) << tag;
    }
}

namespace {
// Throws from the one call it is told to.
struct Thrower : Component {
    std::string when;
    explicit Thrower(std::string w) : when(std::move(w)) {}
    void Check(const char* call) {
        if (when == call) throw std::runtime_error(std::string("boom in ") + call);
    }
    void Awake() override { Check("Awake"); }
    void OnEnable() override { Check("OnEnable"); }
    void Start() override { Check("Start"); }
    void FixedUpdate() override { Check("FixedUpdate"); }
    void Update() override { Check("Update"); }
    void LateUpdate() override { Check("LateUpdate"); }
    void OnDisable() override { Check("OnDisable"); }
    void OnDestroy() override { Check("OnDestroy"); }
    void OnApplicationPause(bool) override { Check("OnApplicationPause"); }
    void OnApplicationFocus(bool) override { Check("OnApplicationFocus"); }
};
}  // namespace

TEST(EngineLifecycle, AnExceptionFromALifecycleCallIsLoggedWithTheObjectsNameAndTheFrameGoesOn) {
    for (const char* call : {"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate", "OnDisable",
                             "OnDestroy", "OnApplicationPause", "OnApplicationFocus"}) {
        Journal j;  // outlives the harness, whose teardown still reports to it
        TestHarness h;
        GameObject* thrower = GameObject::Create("thrower");
        thrower->AddComponent<Thrower>(call);
        GameObject::Create("after")->AddComponent<Recorder>(&j, "after");
        h.Step();
        h.SendToBackground();
        h.Step();
        h.BringToForeground();
        Object::Destroy(thrower);
        h.Step();
        EXPECT_TRUE(h.HasLog(LogLevel::Exception, std::string("boom in ") + call)) << call;
        EXPECT_TRUE(h.HasLog(LogLevel::Exception, "'thrower'")) << call;
        auto calls = Filter(j, "after");
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Update"), 3) << call;
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "LateUpdate"), 3) << call;
        EXPECT_EQ(GameObject::Find("thrower"), nullptr) << call;
    }
}

namespace {
// Per-frame calls declared out of reach of the engine's look at the type, and through a base.
class PrivateCalls : public Recorder {
public:
    using Recorder::Recorder;

private:
    void FixedUpdate() override { Recorder::FixedUpdate(); }
    void Update() override { Recorder::Update(); }
    void LateUpdate() override { Recorder::LateUpdate(); }
};
class ThroughBase : public PrivateCalls {
public:
    using PrivateCalls::PrivateCalls;
};
struct NoCalls : Component {};
}  // namespace

TEST(EngineLifecycle, EveryOverriddenFrameCallRunsHoweverItIsDeclared) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject::Create("p")->AddComponent<PrivateCalls>(&j, "p");
    GameObject::Create("n")->AddComponent<NoCalls>();
    GameObject::Create("b")->AddComponent<ThroughBase>(&j, "b");
    h.Step(2);
    for (const std::string tag : {"p", "b"})
        EXPECT_EQ(Filter(j, tag), (std::vector<std::string>{"Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                                            "FixedUpdate", "Update", "LateUpdate"}))
            << tag;
}

namespace {
// Notes its Start in a shared list, with the number that orders components by creation.
struct StartNoter : Component {
    std::vector<uint64_t>* starts;
    bool started = false;
    explicit StartNoter(std::vector<uint64_t>* s) : starts(s) {}
    void Start() override {
        started = true;
        starts->push_back(GetInstanceID());
    }
};
}  // namespace

// Start is owed from creation and delivered once the component is active and enabled; the
// queue of owed starts gets late joiners (switched on later, in any order) and is put in
// creation order before each frame's starts. Random switching of objects and components and new
// components on active and inactive objects: each frame starts exactly the components that are
// due, in creation order, as worked out from scratch.
TEST(EngineLifecycle, EachFrameStartsExactlyTheDueComponentsInCreationOrder) {
    TestHarness h;
    std::mt19937 rng(61);
    std::vector<uint64_t> starts;
    std::vector<GameObject*> objects;
    std::vector<StartNoter*> noters;
    auto addTo = [&](GameObject* go) { noters.push_back(go->AddComponent<StartNoter>(&starts)); };
    for (int i = 0; i < 40; ++i) {
        Transform* parent = objects.empty() || rng() % 3 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
        objects.push_back(GameObject::Create("o", parent));
        if (rng() % 2) objects.back()->SetActive(false);
        addTo(objects.back());
    }
    for (int frame = 0; frame < 200; ++frame) {
        const int changes = static_cast<int>(rng() % 8);
        for (int i = 0; i < changes; ++i) {
            switch (rng() % 4) {
                case 0: {
                    GameObject* go = objects[rng() % objects.size()];
                    go->SetActive(!go->activeSelf());
                    break;
                }
                case 1: {
                    StartNoter* n = noters[rng() % noters.size()];
                    n->SetEnabled(!n->enabled());
                    break;
                }
                default: addTo(objects[rng() % objects.size()]); break;
            }
        }
        std::vector<uint64_t> due;
        for (StartNoter* n : noters)
            if (!n->started && n->isActiveAndEnabled()) due.push_back(n->GetInstanceID());
        std::sort(due.begin(), due.end());
        starts.clear();
        h.Step();
        ASSERT_EQ(starts, due) << "frame " << frame;
    }
}

namespace {
// Life calls declared out of reach of the engine's look at the type, through a base, and only
// some of them.
class PrivateLife : public Recorder {
public:
    using Recorder::Recorder;

private:
    void Awake() override { Recorder::Awake(); }
    void OnEnable() override { Recorder::OnEnable(); }
    void Start() override { Recorder::Start(); }
    void OnDisable() override { Recorder::OnDisable(); }
    void OnDestroy() override { Recorder::OnDestroy(); }
};
class LifeThroughBase : public PrivateLife {
public:
    using PrivateLife::PrivateLife;
};
struct OnlyDisableAndDestroy : Component {
    Journal* j;
    explicit OnlyDisableAndDestroy(Journal* journal) : j(journal) {}
    void OnDisable() override { j->Add("some.OnDisable"); }
    void OnDestroy() override { j->Add("some.OnDestroy"); }
};
struct StartOnly : Component {
    Journal* j;
    explicit StartOnly(Journal* journal) : j(journal) {}
    void Start() override { j->Add("start.Start"); }
};

static_assert(LifeCallsOf<NoCalls>() == 0);
static_assert(LifeCallsOf<Recorder>() == kAllLifeCalls);
static_assert(LifeCallsOf<PrivateLife>() == kAllLifeCalls);
static_assert(LifeCallsOf<LifeThroughBase>() == kAllLifeCalls);
static_assert(LifeCallsOf<OnlyDisableAndDestroy>() == (kOnDisableCall | kOnDestroyCall));
static_assert(LifeCallsOf<StartOnly>() == kStartCall);
}  // namespace

// A life call a type leaves as it is is skipped; every overridden one is delivered, however it
// is declared, through every path: made active, switched off and on with the object and alone,
// and destroyed.
TEST(EngineLifecycle, EveryOverriddenLifeCallRunsHoweverItIsDeclared) {
    Journal j;
    TestHarness h;
    GameObject* go = GameObject::Create("o");
    go->AddComponent<PrivateLife>(&j, "p");
    go->AddComponent<LifeThroughBase>(&j, "b");
    go->AddComponent<NoCalls>();
    auto* some = go->AddComponent<OnlyDisableAndDestroy>(&j);
    go->AddComponent<StartOnly>(&j);
    GameObject* sleeper = GameObject::Create("s");
    sleeper->SetActive(false);
    sleeper->AddComponent<PrivateLife>(&j, "late");
    h.Step();
    go->SetActive(false);
    go->SetActive(true);
    some->SetEnabled(false);
    some->SetEnabled(true);
    sleeper->SetActive(true);
    h.Step();
    Object::Destroy(go);
    Object::Destroy(sleeper);
    h.Step();
    // The life calls alone (the recorders have the per-frame calls too).
    auto life = [&](const std::string& tag) {
        std::vector<std::string> calls = Filter(j, tag);
        std::erase_if(calls, [](const std::string& c) { return c == "FixedUpdate" || c == "Update" || c == "LateUpdate"; });
        return calls;
    };
    const std::vector<std::string> full{"Awake", "OnEnable", "Start", "OnDisable", "OnEnable", "OnDisable", "OnDestroy"};
    EXPECT_EQ(life("p"), full);
    EXPECT_EQ(life("b"), full);
    EXPECT_EQ(life("late"), (std::vector<std::string>{"Awake", "OnEnable", "Start", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Filter(j, "some"), (std::vector<std::string>{"OnDisable", "OnDisable", "OnDisable", "OnDestroy"}));
    EXPECT_EQ(Filter(j, "start"), (std::vector<std::string>{"Start"}));
}
