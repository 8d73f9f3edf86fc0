#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {

// The main camera found by walking every object of the world in order.
Camera* WalkedMain() {
    Camera* first = nullptr;
    for (GameObject* go : World::Objects()) {
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        for (Camera* c : go->GetComponents<Camera>()) {
            if (!c->isActiveAndEnabled() || c->IsDestroying()) continue;
            if (go->tag == "MainCamera") return c;
            if (!first) first = c;
        }
    }
    return first;
}

}  // namespace

// Cameras made, tagged, switched off, moved under inactive parents and destroyed at random:
// after every change the main camera is the one a walk over the world finds.
TEST(EngineCameraMain, MatchesAWalkOverTheWorldAfterRandomChanges) {
    TestHarness h;
    std::mt19937 rng(11);
    std::vector<GameObject*> objects;
    std::vector<Camera*> cameras;
    auto make = [&] {
        Transform* parent = objects.empty() || rng() % 3 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
        GameObject* go = GameObject::Create("o", parent);
        objects.push_back(go);
        if (rng() % 2) cameras.push_back(go->AddComponent<Camera>());
        if (rng() % 4 == 0) cameras.push_back(go->AddComponent<Camera>());  // two on one object
    };
    for (int i = 0; i < 12; ++i) make();
    EXPECT_EQ(Camera::main(), WalkedMain());
    for (int step = 0; step < 400; ++step) {
        GameObject* a = objects[rng() % objects.size()];
        GameObject* b = objects[rng() % objects.size()];
        switch (rng() % 6) {
            case 0: a->tag = a->tag == "MainCamera" ? "Untagged" : "MainCamera"; break;
            case 1: a->SetActive(!a->activeSelf()); break;
            case 2:
                if (!cameras.empty()) {
                    Camera* c = cameras[rng() % cameras.size()];
                    c->SetEnabled(!c->enabled());
                }
                break;
            case 3:
                if (!b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform());
                break;
            case 4: {
                // Destroyed: out of the answer at once, gone after the frame.
                if (!a->transform()->children().empty() || objects.size() < 4) break;
                std::erase(objects, a);
                std::erase_if(cameras, [a](Camera* c) { return c->gameObject() == a; });
                Object::Destroy(a);
                ASSERT_EQ(Camera::main(), WalkedMain()) << "step " << step;
                h.Step();
                break;
            }
            default: make(); break;
        }
        ASSERT_EQ(Camera::main(), WalkedMain()) << "step " << step;
    }
}
