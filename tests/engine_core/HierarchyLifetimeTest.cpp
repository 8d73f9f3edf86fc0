#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

// Moving an object between an inactive and an active parent switches it like SetActive does.
TEST(EngineHierarchy, ReparentingAcrossActiveParentsWakesAndDisables) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    GameObject* item = GameObject::Create("item", shelf->transform());
    item->AddComponent<Recorder>(&j, "i");
    GameObject* stage = GameObject::Create("stage");
    item->transform()->SetParent(stage->transform());
    EXPECT_EQ(j.lines, (std::vector<std::string>{"i.Awake", "i.OnEnable"}));
    h.Step();
    EXPECT_TRUE(j.Has("i.Start"));
    EXPECT_TRUE(j.Has("i.Update"));
    item->transform()->SetParent(shelf->transform());
    EXPECT_TRUE(j.Has("i.OnDisable"));
    j.lines.clear();
    h.Step();
    EXPECT_TRUE(j.lines.empty());
}

// Work done from inside OnDisable and OnDestroy that changes the very lists being walked.
TEST(EngineHierarchy, CallbacksThatChangeTheHierarchyBeingWalkedStaySafe) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    struct AddsOnDisable : Component {
        Journal* j;
        explicit AddsOnDisable(Journal* jj) : j(jj) {}
        void OnDisable() override {
            for (int i = 0; i < 8; ++i) gameObject()->AddComponent<Recorder>(j, "added");
        }
    };
    GameObject* a = GameObject::Create("a");
    a->AddComponent<AddsOnDisable>(&j);
    a->AddComponent<Recorder>(&j, "a");
    a->SetActive(false);
    EXPECT_TRUE(j.Has("a.OnDisable"));
    EXPECT_FALSE(j.Has("added.Awake"));

    struct LeavesSomethingBehind : Component {
        GameObject* keep = nullptr;
        Ref<GameObject>* spawned = nullptr;
        void OnDestroy() override {
            *spawned = GameObject::Create("spawned", transform());
            if (keep) transform()->GetChild(0)->SetParent(keep->transform());
        }
    };
    GameObject* keeper = GameObject::Create("keeper");
    GameObject* dying = GameObject::Create("dying");
    GameObject::Create("rescued", dying->transform());
    Ref<GameObject> spawned;
    auto* l = dying->AddComponent<LeavesSomethingBehind>();
    l->keep = keeper;
    l->spawned = &spawned;
    Object::Destroy(dying);
    h.Step();
    // What hangs from a dying object dies with it, and nothing left alive points at it.
    EXPECT_FALSE(spawned);
    for (Transform* child : keeper->transform()->children()) EXPECT_EQ(child->gameObject()->name, "rescued");
    EXPECT_EQ(GameObject::Find("spawned"), nullptr);
    h.Step();
}

// Several children of a parent that lives on, and a child together with its parent, removed in
// the frame's one removal batch.
TEST(EngineHierarchy, ChildrenRemovedTogetherLeaveTheRestInOrderAndEachEndsOnce) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* shelf = GameObject::Create("shelf");
    std::vector<GameObject*> items;
    for (int i = 0; i < 6; ++i) {
        items.push_back(GameObject::Create("item" + std::to_string(i), shelf->transform()));
        items.back()->AddComponent<Recorder>(&j, "item" + std::to_string(i));
    }
    struct CountsSiblings : Component {
        int* seen;
        explicit CountsSiblings(int* s) : seen(s) {}
        void OnDestroy() override {
            for (Transform* t : transform()->parent() ? transform()->parent()->children() : std::vector<Transform*>{})
                if (!t->IsDestroying()) ++*seen;
        }
    };
    int livingSiblingsSeen = 0;
    items[4]->AddComponent<CountsSiblings>(&livingSiblingsSeen);
    h.Step();
    for (int i : {1, 3, 4}) Object::Destroy(items[static_cast<size_t>(i)]);
    h.Step();
    EXPECT_EQ(livingSiblingsSeen, 3);
    ASSERT_EQ(shelf->transform()->childCount(), 3);
    EXPECT_EQ(shelf->transform()->GetChild(0)->gameObject()->name, "item0");
    EXPECT_EQ(shelf->transform()->GetChild(1)->gameObject()->name, "item2");
    EXPECT_EQ(shelf->transform()->GetChild(2)->gameObject()->name, "item5");
    EXPECT_EQ(shelf->transform()->Find("item3"), nullptr);
    EXPECT_EQ(items[5]->transform()->GetSiblingIndex(), 2);

    Object::Destroy(items[2]);
    Object::Destroy(shelf);  // in the same batch, after its child
    h.Step();
    for (int i = 0; i < 6; ++i) {
        auto tag = "item" + std::to_string(i) + ".OnDestroy";
        EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), tag), 1) << tag;
    }
    EXPECT_EQ(GameObject::Find("shelf"), nullptr);
}

namespace {
// Switches another object on from its OnEnable.
struct SwitchesOn : Component {
    Journal* j;
    std::string tag;
    GameObject* target = nullptr;
    SwitchesOn(Journal* jj, std::string t) : j(jj), tag(std::move(t)) {}
    void Awake() override { j->Add(tag + ".Awake"); }
    void OnEnable() override {
        j->Add(tag + ".OnEnable");
        target->SetActive(true);
    }
};

// Switches another object off from its OnDisable.
struct SwitchesOff : Component {
    Journal* j;
    std::string tag;
    GameObject* target = nullptr;
    SwitchesOff(Journal* jj, std::string t) : j(jj), tag(std::move(t)) {}
    void OnDisable() override {
        j->Add(tag + ".OnDisable");
        target->SetActive(false);
    }
};

// A tree, inactive unless `active`: a root with `width` recorders and two children with `width`
// each; `wakeOrder` gets their wake-up calls, `sleepOrder` their OnDisable calls, in order.
GameObject* RecordingTree(Journal& j, const std::string& tag, int width, std::vector<std::string>& wakeOrder,
                          std::vector<std::string>* sleepOrder = nullptr, bool active = false) {
    GameObject* root = GameObject::Create(tag);
    root->SetActive(active);
    for (const std::string& part : {std::string(), std::string("/a"), std::string("/b")}) {
        GameObject* g = part.empty() ? root : GameObject::Create(tag + part, root->transform());
        for (int i = 0; i < width; ++i) {
            const std::string name = tag + part + "#" + std::to_string(i);
            g->AddComponent<Recorder>(&j, name);
            wakeOrder.push_back(name + ".Awake");
            wakeOrder.push_back(name + ".OnEnable");
            if (sleepOrder) sleepOrder->push_back(name + ".OnDisable");
        }
    }
    return root;
}
}  // namespace

// Switching an object on wakes its components in order, then its children; an OnEnable that
// switches other trees on meanwhile (from among the components and from a child) has them woken
// in full right there, and the first activation then goes on where it was.
TEST(EngineHierarchy, ActivationNestedInsideAnActivationFinishesBoth) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    std::vector<std::string> q, r;
    GameObject* treeQ = RecordingTree(j, "q", 40, q);
    GameObject* treeR = RecordingTree(j, "r", 40, r);
    GameObject* p = GameObject::Create("p");
    p->SetActive(false);
    p->AddComponent<Recorder>(&j, "p0");
    p->AddComponent<SwitchesOn>(&j, "p1")->target = treeQ;
    p->AddComponent<Recorder>(&j, "p2");
    for (int c = 0; c < 3; ++c) {
        GameObject* child = GameObject::Create("c" + std::to_string(c), p->transform());
        if (c == 1) child->AddComponent<SwitchesOn>(&j, "c1")->target = treeR;
        else child->AddComponent<Recorder>(&j, "c" + std::to_string(c));
    }
    ASSERT_TRUE(j.lines.empty());
    p->SetActive(true);
    std::vector<std::string> expected = {"p0.Awake", "p0.OnEnable", "p1.Awake", "p1.OnEnable"};
    expected.insert(expected.end(), q.begin(), q.end());
    for (const char* s : {"p2.Awake", "p2.OnEnable", "c0.Awake", "c0.OnEnable", "c1.Awake", "c1.OnEnable"})
        expected.push_back(s);
    expected.insert(expected.end(), r.begin(), r.end());
    for (const char* s : {"c2.Awake", "c2.OnEnable"}) expected.push_back(s);
    EXPECT_EQ(j.lines, expected);
    h.Step();
    for (const char* s : {"p0.Update", "c2.Update", "q/b#39.Update", "r#0.Update"}) EXPECT_TRUE(j.Has(s)) << s;
}

// The same for switching off: an OnDisable that switches other trees off (from among the
// components and from a child) has them switched off in full right there, then the first goes on.
TEST(EngineHierarchy, DeactivationNestedInsideADeactivationFinishesBoth) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    std::vector<std::string> wake, q, r;
    GameObject* treeQ = RecordingTree(j, "q", 40, wake, &q, true);
    GameObject* treeR = RecordingTree(j, "r", 40, wake, &r, true);
    GameObject* p = GameObject::Create("p");
    p->AddComponent<Recorder>(&j, "p0");
    p->AddComponent<SwitchesOff>(&j, "p1")->target = treeQ;
    p->AddComponent<Recorder>(&j, "p2");
    for (int c = 0; c < 3; ++c) {
        GameObject* child = GameObject::Create("c" + std::to_string(c), p->transform());
        if (c == 1) child->AddComponent<SwitchesOff>(&j, "c1")->target = treeR;
        else child->AddComponent<Recorder>(&j, "c" + std::to_string(c));
    }
    h.Step();
    j.lines.clear();
    p->SetActive(false);
    std::vector<std::string> expected = {"p0.OnDisable", "p1.OnDisable"};
    expected.insert(expected.end(), q.begin(), q.end());
    for (const char* s : {"p2.OnDisable", "c0.OnDisable", "c1.OnDisable"}) expected.push_back(s);
    expected.insert(expected.end(), r.begin(), r.end());
    expected.push_back("c2.OnDisable");
    EXPECT_EQ(j.lines, expected);
    j.lines.clear();
    h.Step();
    EXPECT_TRUE(j.lines.empty());
}
