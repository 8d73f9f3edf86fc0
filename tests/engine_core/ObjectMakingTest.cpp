#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/detail/BlockPool.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {

// Component types of their own, so the orders set here meet no other test's types.
template <int N>
struct Probe : Component {
    char payload[N * 24 + 1] = {};
};

template <int N>
Component* AddProbe(GameObject* go, int type) {
    if constexpr (N > 0) {
        if (type == N) return go->AddComponent<Probe<N>>();
        return AddProbe<N - 1>(go, type);
    } else {
        return go->AddComponent<Probe<0>>();
    }
}

std::type_index ProbeType(int type) {
    static const std::type_index types[] = {typeid(Probe<0>), typeid(Probe<1>), typeid(Probe<2>), typeid(Probe<3>),
                                            typeid(Probe<4>), typeid(Probe<5>)};
    return types[type];
}

}  // namespace

// A component's execution order is read when it is attached. The remembered orders by type must
// answer as the registry does at that moment, whether a type gets its first order, a new one, or
// none at all, in any sequence.
TEST(EngineObjectMaking, ExecutionOrderOfNewComponentsFollowsEverySet) {
    TestHarness h;
    std::mt19937 rng(29);
    struct Made {
        Component* c;
        int orderAtAttach;
    };
    std::vector<Made> made;
    GameObject* go = GameObject::Create("holder");
    for (int step = 0; step < 600; ++step) {
        const int type = static_cast<int>(rng() % 6);
        if (rng() % 4 == 0) {
            ExecutionOrder::Set(ProbeType(type), static_cast<int>(rng() % 21) - 10);
            continue;
        }
        if (go->components().size() > 40) go = GameObject::Create("holder");
        Component* c = AddProbe<5>(go, type);
        ASSERT_EQ(c->executionOrder(), ExecutionOrder::Of(ProbeType(type))) << "step " << step << " type " << type;
        made.push_back({c, c->executionOrder()});
    }
    // A later Set leaves the components already made where they were.
    for (const Made& m : made) EXPECT_EQ(m.c->executionOrder(), m.orderAtAttach);
}

// Blocks handed out at once never overlap, keep what was written in them while held, are aligned
// as operator new aligns, and come back for reuse once given back; over random takes and gives,
// checked against a record of every block held. Run on pools of their own (of several block
// sizes, over several chunks) and on the shared pools by size.
TEST(EngineObjectMaking, BlockPoolBlocksStayApartAndIntact) {
    std::mt19937 rng(31);
    std::vector<std::unique_ptr<detail::BlockPool>> pools;
    for (size_t size : {8, 24, 40, 100, 512}) pools.push_back(std::make_unique<detail::BlockPool>(size));
    struct Held {
        unsigned char* p;
        size_t size;
        unsigned char fill;
        detail::BlockPool* pool;  // null: from the shared pools
    };
    std::vector<Held> held;
    auto intact = [](const Held& b) {
        return std::all_of(b.p, b.p + b.size, [&](unsigned char v) { return v == b.fill; });
    };
    auto give = [](const Held& b) {
        if (b.pool) b.pool->Give(b.p);
        else detail::BlockPool::Release(b.p, b.size);
    };
    for (int step = 0; step < 30000; ++step) {
        if (held.empty() || rng() % 5 < 3) {
            Held b{};
            if (rng() % 3 == 0) {
                b.size = rng() % 700;
                b.p = static_cast<unsigned char*>(detail::BlockPool::Allocate(b.size));
            } else {
                b.pool = pools[rng() % pools.size()].get();
                b.size = b.pool->blockSize();
                b.p = static_cast<unsigned char*>(b.pool->Take());
            }
            ASSERT_NE(b.p, nullptr);
            ASSERT_EQ(reinterpret_cast<uintptr_t>(b.p) % __STDCPP_DEFAULT_NEW_ALIGNMENT__, 0u);
            b.fill = static_cast<unsigned char>(rng());
            std::memset(b.p, b.fill, b.size);
            held.push_back(b);
        } else {
            const size_t at = rng() % held.size();
            ASSERT_TRUE(intact(held[at])) << "step " << step;
            give(held[at]);
            held[at] = held.back();
            held.pop_back();
        }
    }
    for (const Held& b : held) EXPECT_TRUE(intact(b));
    std::sort(held.begin(), held.end(), [](const Held& a, const Held& b) { return a.p < b.p; });
    for (size_t i = 1; i < held.size(); ++i) EXPECT_LE(held[i - 1].p + held[i - 1].size, held[i].p);
    for (const Held& b : held) give(b);
}

TEST(EngineObjectMaking, BlockPoolHandsOutAGivenBackBlockAgain) {
    detail::BlockPool pool(40);
    EXPECT_EQ(pool.blockSize(), 48u);  // rounded up to the allocation alignment
    void* a = pool.Take();
    void* b = pool.Take();
    EXPECT_NE(a, b);
    const size_t spare = pool.spare();
    pool.Give(a);
    EXPECT_EQ(pool.spare(), spare + 1);
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(pool.spare(), spare);
    pool.Give(a);
    pool.Give(b);
}

// Objects, components and handles come from the pools: a Ref outlives its object and reads null,
// and the memory of removed objects is used again for new ones without mixing them up.
TEST(EngineObjectMaking, RefsReadNullAfterScenesOfPooledObjectsAreRemade) {
    TestHarness h;
    std::mt19937 rng(37);
    std::vector<Ref<GameObject>> oldObjects;
    std::vector<Ref<Probe<2>>> oldProbes;
    for (int round = 0; round < 6; ++round) {
        std::vector<GameObject*> objects;
        std::vector<Ref<GameObject>> refs;
        std::vector<Ref<Probe<2>>> probes;
        for (int i = 0; i < 150; ++i) {
            Transform* parent = objects.empty() || rng() % 3 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
            GameObject* go = GameObject::Create("o" + std::to_string(round) + "_" + std::to_string(i), parent);
            objects.push_back(go);
            refs.emplace_back(go);
            probes.emplace_back(go->AddComponent<Probe<2>>());
            if (rng() % 2) go->AddComponent<Probe<4>>();
        }
        for (auto& r : oldObjects) EXPECT_EQ(r.get(), nullptr);
        for (auto& r : oldProbes) EXPECT_EQ(r.get(), nullptr);
        for (size_t i = 0; i < objects.size(); ++i) {
            ASSERT_EQ(refs[i].get(), objects[i]);
            EXPECT_EQ(objects[i]->name, "o" + std::to_string(round) + "_" + std::to_string(i));
            ASSERT_NE(probes[i].get(), nullptr);
            EXPECT_EQ(probes[i]->gameObject(), objects[i]);
        }
        for (GameObject* go : objects)
            if (!go->transform()->parent()) Object::Destroy(go);
        h.Step();
        oldObjects = refs;
        oldProbes = probes;
    }
}

// The world's list of objects is compacted only from the first slot a removal emptied. Random
// making (under random parents) and destroying of objects and of whole trees, over frames with and
// without removals, and across scene loads: the list always holds exactly the live objects in
// creation order, and each object can still be found in it and removed from it.
TEST(EngineObjectMaking, TheListOfObjectsIsTheLiveOnesInCreationOrder) {
    TestHarness h;
    SceneManager::RegisterScene("ObjectListA", [] { GameObject::Create("a root"); });
    std::mt19937 rng(41);
    std::vector<Ref<GameObject>> made;  // every object made, in creation order
    for (GameObject* go : World::Objects()) made.emplace_back(go);
    auto expected = [&] {
        std::vector<GameObject*> out;
        for (auto& r : made)
            if (r) out.push_back(r.get());
        return out;
    };
    auto pick = [&]() -> GameObject* {
        std::vector<GameObject*> live = expected();
        return live.empty() ? nullptr : live[rng() % live.size()];
    };
    for (int frame = 0; frame < 200; ++frame) {
        const int changes = static_cast<int>(rng() % 12);
        for (int i = 0; i < changes; ++i) {
            const unsigned what = rng() % 10;
            GameObject* some = pick();
            if (what < 5 || !some) {
                Transform* parent = some && rng() % 2 ? some->transform() : nullptr;
                GameObject* go = GameObject::Create("o", parent);
                if (rng() % 2) go->AddComponent<Probe<1>>();
                made.emplace_back(go);
            } else if (what < 8) {
                Object::Destroy(some);
            } else if (what == 8) {
                // Asking for the list between removals compacts it with holes still to come.
                ASSERT_EQ(World::Objects().size(), expected().size());
            } else if (Probe<1>* p = some->GetComponent<Probe<1>>()) {
                Object::Destroy(p);
            }
        }
        if (frame % 40 == 39) {
            // A load takes every object of the scene at once; the scene's builder makes new ones.
            h.LoadScene("ObjectListA");
            for (GameObject* go : World::Objects()) {
                bool known = false;
                for (auto& r : made) known = known || r.get() == go;
                if (!known) made.emplace_back(go);
            }
        } else {
            h.Step();
        }
        ASSERT_EQ(World::Objects(), expected()) << "frame " << frame;
    }
    for (GameObject* go : expected()) Object::Destroy(go);
    h.Step();
    EXPECT_TRUE(World::Objects().empty());
}
