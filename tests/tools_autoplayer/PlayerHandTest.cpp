// The scripted player's look-ups of names (one, or several in one walk) against a plain walk, over
// random worlds: objects made, renamed, shown and hidden, moved under others and removed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <unordered_set>
#include <vector>

#include "autoplayer/PlayerHand.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"

namespace {

// The first shown object of that name (with `below` among its parents when given), walked plainly.
engine::GameObject* FirstShown(const std::string& name, const engine::GameObject* below = nullptr) {
    for (engine::GameObject* go : engine::World::Objects()) {
        if (go->IsDestroying() || go->name != name || !go->activeInHierarchy()) continue;
        if (!below) return go;
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject() == below) return go;
    }
    return nullptr;
}

TEST(PlayerHand, NamedAndNamedEachFindWhatAPlainWalkFinds) {
    engine::TestHarness h;
    const std::string names[] = {"Close", "NextButton", "MapButton", "OK", "Closer"};
    std::mt19937 rng(41);
    std::vector<engine::GameObject*> made;
    auto any = [&] { return made[rng() % made.size()]; };
    int found = 0, missing = 0;
    for (int round = 0; round < 300; ++round) {
        if (round % 20 == 0) {  // a fresh start now and then, so that worlds stay small too
            for (engine::GameObject* go : made)
                if (!go->IsDestroying()) engine::Object::Destroy(go);
            h.Step();
            made.clear();
        }
        for (int change = 0; change < 6; ++change) {
            switch (made.empty() ? 0 : rng() % 6) {
            case 0:
            case 1: {
                engine::GameObject* parent = !made.empty() && rng() % 2 ? any() : nullptr;
                if (parent && parent->IsDestroying()) parent = nullptr;
                made.push_back(engine::GameObject::Create(names[rng() % 5], parent ? parent->transform() : nullptr));
                break;
            }
            case 2: any()->name = names[rng() % 5]; break;
            case 3: {
                engine::GameObject* go = any();
                if (!go->IsDestroying()) go->SetActive(!go->activeSelf());
                break;
            }
            case 4: {
                engine::GameObject* go = any();
                engine::GameObject* parent = any();
                if (!go->IsDestroying() && !parent->IsDestroying())
                    go->transform()->SetParent(rng() % 4 ? parent->transform() : nullptr);
                break;
            }
            default: {
                engine::GameObject* go = any();
                if (!go->IsDestroying()) engine::Object::Destroy(go);
                break;
            }
            }
        }
        // Two names, or all of them (one of which never matches the others' prefix by length).
        const int count = rng() % 2 ? 2 : 5;
        const int first = static_cast<int>(rng() % 4);
        std::string asked[5];
        for (int i = 0; i < count; ++i) asked[i] = names[(first + i) % 5];
        engine::GameObject* each[5];
        PlayerHand::NamedEach(asked, each, count);
        for (int i = 0; i < count; ++i) {
            engine::GameObject* one = FirstShown(asked[i]);
            ASSERT_EQ(each[i], one) << "round " << round << ", " << asked[i];
            ASSERT_EQ(PlayerHand::Named(asked[i]), one) << "round " << round << ", " << asked[i];
            (one ? found : missing)++;
        }
        if (!made.empty()) {
            const engine::GameObject* below = any();
            for (const std::string& name : names)
                ASSERT_EQ(PlayerHand::Named(name, below), FirstShown(name, below)) << "round " << round << ", " << name;
        }
        if (rng() % 3 == 0) {
            h.Step();  // the removals end; the made list keeps only what is left
            const std::unordered_set<engine::GameObject*> before(made.begin(), made.end());
            made.clear();
            for (engine::GameObject* go : engine::World::Objects())
                if (before.count(go)) made.push_back(go);
        }
    }
    EXPECT_GT(found, 200);
    EXPECT_GT(missing, 50);
}

}  // namespace
