#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {

// The answer worked out from scratch, one parent at a time.
bool WalkedActive(const GameObject* go) {
    for (const Transform* t = go->transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}

}  // namespace

// The remembered answer follows every change above an object: SetActive of an ancestor, moving
// the object or an ancestor between active and inactive parents, and objects destroyed nearby.
TEST(EngineActiveInHierarchy, FollowsChangesAboveTheObject) {
    TestHarness h;
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform());
    GameObject* leaf = GameObject::Create("leaf", mid->transform());
    GameObject* shelf = GameObject::Create("shelf");
    shelf->SetActive(false);
    EXPECT_TRUE(leaf->activeInHierarchy());

    root->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    EXPECT_FALSE(mid->activeInHierarchy());
    root->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());

    leaf->transform()->SetParent(shelf->transform());
    EXPECT_FALSE(leaf->activeInHierarchy());
    leaf->transform()->SetParent(mid->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());

    mid->transform()->SetParent(shelf->transform());  // an ancestor moves under an inactive parent
    EXPECT_FALSE(leaf->activeInHierarchy());
    shelf->SetActive(true);
    EXPECT_TRUE(leaf->activeInHierarchy());
    shelf->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());

    // A destroyed object's memory may be reused by the next one made: the new object under an
    // inactive parent must not inherit the old one's answer.
    EXPECT_TRUE(root->activeInHierarchy());
    Object::Destroy(root);
    h.Step();
    GameObject* fresh = GameObject::Create("fresh", shelf->transform());
    EXPECT_FALSE(fresh->activeInHierarchy());
    EXPECT_FALSE(leaf->activeInHierarchy());
}

// Random SetActive, reparenting and destruction over a small forest: after every change each
// object's answer equals the one walked from scratch.
TEST(EngineActiveInHierarchy, MatchesAWalkAfterRandomChanges) {
    TestHarness h;
    std::mt19937 rng(7);
    std::vector<GameObject*> objects;
    for (int i = 0; i < 24; ++i) {
        Transform* parent = objects.empty() || rng() % 4 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
        objects.push_back(GameObject::Create("o", parent));
    }
    for (int step = 0; step < 400; ++step) {
        GameObject* a = objects[rng() % objects.size()];
        GameObject* b = objects[rng() % objects.size()];
        switch (rng() % 5) {
            case 0:
            case 1: a->SetActive(!a->activeSelf()); break;
            case 2:
            case 3:
                if (!b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform());
                break;
            default: {
                // Destroy a leaf and make a new object in its place, under a random parent.
                if (!a->transform()->children().empty()) break;
                std::erase(objects, a);
                Object::Destroy(a);
                h.Step();
                objects.push_back(GameObject::Create("n", objects[rng() % objects.size()]->transform()));
                break;
            }
        }
        for (GameObject* go : objects) ASSERT_EQ(go->activeInHierarchy(), WalkedActive(go)) << "step " << step;
    }
}
