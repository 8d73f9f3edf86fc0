/*
 * Checks which objects live through a scene change and when the change takes place. Scenes are
 * registered as a name with a function that builds their objects; a test boots or loads one by
 * name, then looks objects up again or tests a Ref, which turns false once its object is
 * destroyed. SceneManager::LoadScene only asks for a change that the next step carries out, while
 * the harness's own LoadScene has finished it on return. Persistent objects report scene handle 0.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

TEST(EngineScene, LoadReplacesSceneAtFrameEndAndKeepsPersistentObjects) {
    Journal j;  // outlives the harness, whose teardown still reports to it
    TestHarness h;
    SceneManager::RegisterScene("One", [&j] {
        GameObject::Create("inOne")->AddComponent<Recorder>(&j, "one");
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Recorder>(&j, "keep");
        Object::DontDestroyOnLoad(keeper);
    });
    SceneManager::RegisterScene("Two", [&j] { GameObject::Create("inTwo")->AddComponent<Recorder>(&j, "two"); });
    std::vector<std::string> unloaded;
    int sub = SceneManager::sceneUnloaded().Add([&](Scene s) { unloaded.push_back(s.name); });

    h.Boot("One");
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "One");
    SceneManager::LoadScene("Two");
    EXPECT_NE(GameObject::Find("inOne"), nullptr);  // not before the frame boundary
    // Drops the lines of the first scene's start-up, so the order checked below comes from the
    // step that changes scenes.
    j.lines.clear();
    h.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Two");
    EXPECT_EQ(GameObject::Find("inOne"), nullptr);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_NE(GameObject::Find("inTwo"), nullptr);
    EXPECT_EQ(unloaded, std::vector<std::string>{"One"});
    // Old scene destroyed before the new scene's wake-up, whose Start comes next frame.
    EXPECT_LT(j.IndexOf("one.OnDestroy"), j.IndexOf("two.Awake"));
    EXPECT_FALSE(j.Has("two.Start"));
    EXPECT_FALSE(j.Has("keep.OnDestroy"));
    h.Step();
    EXPECT_TRUE(j.Has("two.Start"));
    // The handler refers to a local vector, so it is taken off before that vector goes out of
    // scope.
    SceneManager::sceneUnloaded().Remove(sub);
}

TEST(EngineScene, UnknownSceneIsRefusedWithALogLine) {
    TestHarness h;
    SceneManager::LoadScene("NoSuchScene");
    h.Step();
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "NoSuchScene"));
}

TEST(EngineScene, ChildOfPersistentObjectSurvivesAndFindSeesIt) {
    TestHarness h;
    SceneManager::RegisterScene("P1", [] {
        GameObject* root = GameObject::Create("root");
        GameObject::Create("kid", root->transform());
        Object::DontDestroyOnLoad(root);
    });
    SceneManager::RegisterScene("P2", [] {});
    h.Boot("P1");
    h.LoadScene("P2");
    GameObject* root = GameObject::Find("root");
    ASSERT_NE(root, nullptr);
    // Only the root was marked; the child stays because it hangs under it.
    EXPECT_EQ(root->sceneHandle(), 0);
    EXPECT_NE(root->transform()->Find("kid"), nullptr);
}

TEST(EngineScene, TemplatesInstantiateUnderAParent) {
    TestHarness h;
    // The builder is handed the parent given to Instantiate and has to pass it on to Create
    // itself. The path "Thing/Part" is followed down from the holder, so it also shows that the
    // made object keeps the plain name "Thing".
    Templates::Register("Thing", [](Transform* parent) {
        GameObject* go = GameObject::Create("Thing", parent);
        GameObject::Create("Part", go->transform());
        return go;
    });
    GameObject* holder = GameObject::Create("holder");
    GameObject* made = Instantiate("Thing", holder->transform());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->transform()->parent(), holder->transform());
    EXPECT_NE(holder->transform()->Find("Thing/Part"), nullptr);
    EXPECT_EQ(Instantiate("Nope"), nullptr);
    EXPECT_TRUE(h.HasLog(LogLevel::Error, "Nope"));
}

TEST(EngineScene, ObjectsMadeBeforeTheFirstSceneAreNotPersistentUnlessMarked) {
    TestHarness h;
    SceneManager::RegisterScene("Later", [] {});
    // Held by Ref because the object is destroyed during the test, and a bare pointer could not be
    // asked about that afterwards.
    Ref<GameObject> loose(GameObject::Create("loose"));
    GameObject* kept = GameObject::Create("kept");
    GameObject::Create("keptChild", kept->transform());
    Object::DontDestroyOnLoad(kept);
    h.LoadScene("Later");
    EXPECT_FALSE(loose);
    EXPECT_NE(GameObject::Find("keptChild"), nullptr);
}

TEST(EngineScene, ObjectsMadeByTheUnloadedEventBelongToTheNewScene) {
    TestHarness h;
    SceneManager::RegisterScene("U1", [] {});
    SceneManager::RegisterScene("U2", [] {});
    SceneManager::RegisterScene("U3", [] {});
    Ref<GameObject> made;
    int sub = SceneManager::sceneUnloaded().Add([&](Scene s) {
        // The name check matters at the second change: without it, unloading U2 would make another
        // object, now in U3, and the Ref would still be true at the end.
        if (s.name == "U1") made = GameObject::Create("madeOnUnload");
    });
    h.Boot("U1");
    h.LoadScene("U2");
    ASSERT_TRUE(made);
    EXPECT_EQ(made->sceneHandle(), SceneManager::GetActiveScene().handle);
    h.LoadScene("U3");
    EXPECT_FALSE(made);  // it ended with the scene it was made in
    SceneManager::sceneUnloaded().Remove(sub);
}

TEST(EngineScene, ObjectsMadeBeforeBootEndAtTheFirstSceneChange) {
    TestHarness h;
    SceneManager::RegisterScene("B1", [] { GameObject::Create("inB1"); });
    SceneManager::RegisterScene("B2", [] {});
    Ref<GameObject> early(GameObject::Create("early"));
    Object::DontDestroyOnLoad(GameObject::Create("keptEarly"));
    h.Boot("B1");
    h.Step();
    // Booting does not count as a scene change, so the object made before it lives on beside those
    // of B1 and ends with them when B2 loads.
    EXPECT_TRUE(early);
    h.LoadScene("B2");
    EXPECT_FALSE(early);
    EXPECT_EQ(GameObject::Find("inB1"), nullptr);
    EXPECT_NE(GameObject::Find("keptEarly"), nullptr);
}

TEST(EngineScene, DontDestroyOnLoadOnAChildWarnsAndKeepsItsRoot) {
    TestHarness h;
    SceneManager::RegisterScene("C1", [] {
        GameObject* root = GameObject::Create("kitRoot");
        GameObject* child = GameObject::Create("kitChild", root->transform());
        Object::DontDestroyOnLoad(child);
        Object::DontDestroyOnLoad(GameObject::Create("plainRoot"));
    });
    SceneManager::RegisterScene("C2", [] {});
    h.Boot("C1");
    // Booting has run the builder, so both marks are made by now. The single warning is for the
    // child; marking a root directly gives none.
    EXPECT_EQ(h.CountLogs(LogLevel::Warning), 1);
    EXPECT_TRUE(h.HasLog(LogLevel::Warning, "kitChild"));
    h.LoadScene("C2");
    ASSERT_NE(GameObject::Find("kitRoot"), nullptr);
    // The mark given to the child was applied to its root, which is why the whole tree is still
    // there.
    EXPECT_EQ(GameObject::Find("kitRoot")->sceneHandle(), 0);
    EXPECT_NE(GameObject::Find("kitChild"), nullptr);
    EXPECT_NE(GameObject::Find("plainRoot"), nullptr);
}
