/*
 * Checks two singleton bases: one whose instance is a component on a scene object, and one whose
 * instance is a plain object. The component tests boot a scene registered by the fixture, ask for
 * the instance, then change the scene or destroy objects and ask again. The init hooks count into
 * file-level variables, which tells a newly made instance from one that was found. SetUp resets
 * these counters but does not call Dispose, so tests of the plain object must not assume that none
 * exists yet.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/Singleton.h"
#include "game/framework/SingletonMono.h"

namespace {

int gMonoInits = 0;
int gPlainInits = 0;
bool gPlainInitThrows = false;

class CountingService : public SingletonMono<CountingService> {
public:
    void OnSingletonInit() override { ++gMonoInits; }
};

class PlainService : public Singleton<PlainService> {
public:
    void OnSingletonInit() override {
        // Counted before the throw, so a failed attempt shows in the total too.
        ++gPlainInits;
        if (gPlainInitThrows) throw std::runtime_error("init failed");
    }

private:
    friend class ::SingletonCreator;
    PlainService() = default;
};

class PublicCtor : public Singleton<PublicCtor> {
public:
    PublicCtor() = default;
};

class NoDefaultCtor : public Singleton<NoDefaultCtor> {
private:
    friend class ::SingletonCreator;
    // Declaring this constructor suppresses the implicit default one, so the check below has
    // nothing to find and must give false.
    explicit NoDefaultCtor(int) {}
};

// The constructor rule is checked when a plain singleton type is compiled.
static_assert(SingletonCreator::HasNonPublicDefaultConstructor<PlainService>());
static_assert(!SingletonCreator::HasNonPublicDefaultConstructor<PublicCtor>());
static_assert(!SingletonCreator::HasNonPublicDefaultConstructor<NoDefaultCtor>());

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        gMonoInits = gPlainInits = 0;
        gPlainInitThrows = false;
        // Empty scenes: an instance seen in them was made on access or carried over.
        engine::SceneManager::RegisterScene("SingletonA", [] {});
        engine::SceneManager::RegisterScene("SingletonB", [] {});
        engine::SceneManager::RegisterScene("SingletonWithService", [] {
            engine::GameObject::Create("placed")->AddComponent<CountingService>();
        });
    }
    engine::TestHarness h;
};

TEST_F(SingletonTest, MadeOnFirstAccessOnAPersistentNamedObject) {
    h.Boot("SingletonA");
    GameAdManager* first = GameAdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject()->name, "[Singleton]GameAdManager");
    EXPECT_EQ(GameAdManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<GameAdManager>().size(), 1u);

    CountingService* counted = CountingService::Instance();
    EXPECT_EQ(CountingService::Instance(), counted);
    EXPECT_EQ(gMonoInits, 1);

    // The same pointers and a count still at 1 show that both objects outlive the scene they were
    // made in.
    h.LoadScene("SingletonB");
    EXPECT_EQ(GameAdManager::Instance(), first);
    EXPECT_EQ(CountingService::Instance(), counted);
    EXPECT_EQ(gMonoInits, 1);
}

TEST_F(SingletonTest, OneInTheSceneIsUsedAsItIsAndReplacedAfterItsSceneEnds) {
    h.Boot("SingletonWithService");
    CountingService* placed = CountingService::Instance();
    EXPECT_EQ(placed->gameObject()->name, "placed");
    // A component found in the scene is handed out without OnSingletonInit being called.
    EXPECT_EQ(gMonoInits, 0);

    h.LoadScene("SingletonA");
    CountingService* made = CountingService::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name, "[Singleton]CountingService");
    EXPECT_EQ(gMonoInits, 1);
    h.LoadScene("SingletonB");
    EXPECT_EQ(CountingService::Instance(), made);
}

TEST_F(SingletonTest, DestroyingTheInstanceHandsOutAnotherActiveOneNeverTheDestroyedOne) {
    h.Boot("SingletonA");
    auto* a = engine::GameObject::Create("a")->AddComponent<CountingService>();
    auto* b = engine::GameObject::Create("b")->AddComponent<CountingService>();
    EXPECT_EQ(CountingService::Instance(), a);
    engine::Object::Destroy(a->gameObject());
    // Lets the destruction of a finish; b is later destroyed without a step, to test the time in
    // between.
    h.Step();
    EXPECT_EQ(CountingService::Instance(), b);
    engine::Object::Destroy(b);
    CountingService* made = CountingService::Instance();  // b is on its way out: not handed out
    EXPECT_NE(made, b);
    EXPECT_EQ(made->gameObject()->name, "[Singleton]CountingService");
    // Only the last instance was made by the singleton itself; a and b were found, so they add
    // nothing.
    EXPECT_EQ(gMonoInits, 1);
}

TEST_F(SingletonTest, PlainSingletonDisposeMakesAFreshObject) {
    auto first = PlainService::Instance();
    EXPECT_EQ(PlainService::Instance(), first);
    EXPECT_EQ(gPlainInits, 1);
    PlainService::Dispose();
    auto second = PlainService::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(gPlainInits, 2);
}

TEST_F(SingletonTest, PlainSingletonInitErrorReachesTheCallerAndTheNextAccessRetries) {
    // An instance left by an earlier test would be returned as it is, and the init that has to
    // throw would not run.
    PlainService::Dispose();
    gPlainInitThrows = true;
    EXPECT_THROW(PlainService::Instance(), std::runtime_error);
    gPlainInitThrows = false;
    EXPECT_NE(PlainService::Instance(), nullptr);
    // One attempt that threw and one that succeeded.
    EXPECT_EQ(gPlainInits, 2);
}

}  // namespace
