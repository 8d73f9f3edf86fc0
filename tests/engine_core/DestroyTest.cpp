#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

TEST(EngineDestroy, TakesEffectAtTheEndOfTheFrame) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* go = GameObject::Create("victim");
    auto* rec = go->AddComponent<Recorder>(&j, "v");
    Ref<GameObject> goRef(go);
    Ref<Recorder> recRef(rec);
    struct Killer : Component {
        GameObject* target;
        bool sawAliveAfterDestroy = false;
        explicit Killer(GameObject* t) : target(t) {}
        void Update() override {
            if (!target) return;
            Object::Destroy(target);
            sawAliveAfterDestroy = target->name == "victim";  // still readable this frame
            target = nullptr;
        }
    };
    auto* killer = GameObject::Create("killer")->AddComponent<Killer>(go);
    h.Step();
    EXPECT_TRUE(killer->sawAliveAfterDestroy);
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(recRef);
    EXPECT_LT(j.IndexOf("v.OnDisable"), j.IndexOf("v.OnDestroy"));
    EXPECT_EQ(GameObject::Find("victim"), nullptr);
}

TEST(EngineDestroy, ParentTakesItsChildrenAlong) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c", parent->transform());
    child->AddComponent<Recorder>(&j, "c");
    Ref<GameObject> childRef(child);
    Object::Destroy(parent);
    h.Step();
    EXPECT_FALSE(childRef);
    EXPECT_TRUE(j.Has("c.OnDestroy"));
}

TEST(EngineDestroy, DestroyingOneComponentKeepsTheObject) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* go = GameObject::Create("keep");
    auto* rec = go->AddComponent<Recorder>(&j, "r");
    Ref<Recorder> ref(rec);
    Object::Destroy(rec);
    h.Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("keep"), nullptr);
}

TEST(EngineDestroy, DelayedDestroyFollowsScaledTime) {
    TestHarness h;
    Ref<GameObject> ref(GameObject::Create("later"));
    Object::Destroy(ref.get(), 1.0f);
    h.Step(29);
    EXPECT_TRUE(ref);
    h.Step(2);
    EXPECT_FALSE(ref);
}

TEST(EngineDestroy, RefToNeverDestroyedObjectStaysValidAndComparesByTarget) {
    TestHarness h;
    GameObject* a = GameObject::Create("a");
    Ref<GameObject> r1(a), r2(a), none;
    EXPECT_TRUE(r1 == r2);
    EXPECT_TRUE(none == nullptr);
    Ref<Object> up = r1;
    EXPECT_EQ(up.get(), a);
}

// What is destroyed is told apart without a cast: an object takes its tree, a component only
// itself, and a transform (at once or delayed) is refused with an error and stays.
TEST(EngineDestroy, EachKindOfTargetIsHandledAsItself) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    GameObject* keep = GameObject::Create("keep");
    GameObject* child = GameObject::Create("child", keep->transform());
    auto* rec = child->AddComponent<Recorder>(&j, "r");
    Ref<Recorder> recRef(rec);
    Object::Destroy(child->transform());
    Object::Destroy(keep->transform(), 0.5f);
    EXPECT_EQ(h.CountLogs(LogLevel::Error), 2);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "Destroying the transform component is not allowed"));
    h.StepSeconds(1);
    EXPECT_EQ(h.CountLogs(LogLevel::Error), 2);
    EXPECT_EQ(GameObject::Find("child"), child);
    EXPECT_FALSE(child->IsDestroying());
    Object* asObject = rec;
    Object::Destroy(asObject);
    h.Step();
    EXPECT_FALSE(recRef);
    EXPECT_EQ(GameObject::Find("child"), child);
    Ref<GameObject> childRef(child);
    asObject = keep;
    Object::Destroy(asObject);
    EXPECT_TRUE(child->IsDestroying());
    h.Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("keep"), nullptr);
}

// The frame loop looks at the delayed removals only once the earliest of them is due: random
// delays asked in any order, several for one object, objects removed at once meanwhile and time
// scale changes; each object goes in the first frame whose time reaches one of its due times, as
// worked out from scratch.
TEST(EngineDestroy, DelayedDestroysEachGoInTheFirstFrameThatReachesThem) {
    TestHarness h;
    std::mt19937 rng(77);
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<Ref<GameObject>> objects;
    std::vector<double> due;  // the earliest time asked for each object
    std::vector<bool> goneAtOnce;
    for (int i = 0; i < 40; ++i) {
        objects.emplace_back(GameObject::Create("d" + std::to_string(i)));
        due.push_back(kInf);
        goneAtOnce.push_back(false);
    }
    int removedByDelay = 0;
    for (int frame = 0; frame < 240; ++frame) {
        const int asks = static_cast<int>(rng() % 3);
        for (int a = 0; a < asks; ++a) {
            const size_t i = rng() % objects.size();
            if (!objects[i]) continue;
            if (rng() % 10 == 0) {
                Object::Destroy(objects[i].get());
                goneAtOnce[i] = true;
                continue;
            }
            const float delay = 0.05f + static_cast<float>(rng() % 300) / 100.0f;
            Object::Destroy(objects[i].get(), delay);
            due[i] = std::min(due[i], Time::time + delay);
        }
        if (frame % 60 == 30) Time::timeScale = Time::timeScale == 1.0f ? 0.5f : 1.0f;
        h.Step();
        for (size_t i = 0; i < objects.size(); ++i) {
            const bool shouldBeGone = goneAtOnce[i] || Time::time >= due[i] - 1e-9;
            ASSERT_EQ(!objects[i], shouldBeGone) << "frame " << frame << " object " << i;
            if (shouldBeGone && !goneAtOnce[i] && due[i] != kInf) {
                ++removedByDelay;
                due[i] = kInf;
                goneAtOnce[i] = true;  // stays gone
            }
        }
    }
    Time::timeScale = 1.0f;
    EXPECT_GT(removedByDelay, 20);
}
