/*
 * Boots a registered scene, steps three frames and checks that its object can be found.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

TEST(EngineSmoke, BootsAndSteps) {
    TestHarness h;
    SceneManager::RegisterScene("Smoke", [] { GameObject::Create("A"); });
    h.Boot("Smoke");
    h.Step(3);
    EXPECT_NE(GameObject::Find("A"), nullptr);
}
