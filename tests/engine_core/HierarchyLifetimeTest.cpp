#include <gtest/gtest.h>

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
