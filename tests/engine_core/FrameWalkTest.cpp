#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {

// Counts its per-frame calls; two types so two execution orders hold lists.
struct Ticker : Component {
    int updates = 0, lates = 0;
    void Update() override { ++updates; }
    void LateUpdate() override { ++lates; }
};
struct OtherTicker : Ticker {};

// Whether a frame's walk must call it, worked out from scratch.
bool Due(const Ticker* t) {
    for (const Transform* a = t->transform(); a; a = a->parent())
        if (!a->gameObject()->activeSelf()) return false;
    return t->enabled() && !t->IsDestroying();
}

}  // namespace

// The walks read a flag beside each listed component instead of the component itself. Random
// switching of objects and components, reparenting, new components and removals: in every
// frame each component gets Update and LateUpdate exactly when it is active and enabled.
TEST(EngineFrameWalk, CallsExactlyTheActiveAndEnabledComponents) {
    TestHarness h;
    ExecutionOrder::Set<OtherTicker>(5);
    std::mt19937 rng(17);
    std::vector<GameObject*> objects;
    std::vector<Ticker*> tickers;
    auto add = [&](GameObject* go) {
        Ticker* t = rng() % 2 ? go->AddComponent<Ticker>() : go->AddComponent<OtherTicker>();
        tickers.push_back(t);
    };
    auto make = [&] {
        Transform* parent = objects.empty() || rng() % 3 == 0 ? nullptr : objects[rng() % objects.size()]->transform();
        objects.push_back(GameObject::Create("o", parent));
        add(objects.back());
    };
    for (int i = 0; i < 30; ++i) make();
    h.Step();  // every one has started
    for (int frame = 0; frame < 300; ++frame) {
        for (int change = 0; change < 4; ++change) {
            GameObject* a = objects[rng() % objects.size()];
            GameObject* b = objects[rng() % objects.size()];
            switch (rng() % 7) {
                case 0:
                case 1: a->SetActive(!a->activeSelf()); break;
                case 2: {
                    Ticker* t = tickers[rng() % tickers.size()];
                    t->SetEnabled(!t->enabled());
                    break;
                }
                case 3:
                    if (!b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform());
                    break;
                case 4: {
                    // A component removed on its own, or a leaf object with its components.
                    if (rng() % 2) {
                        Ticker* t = tickers[rng() % tickers.size()];
                        std::erase(tickers, t);
                        Object::Destroy(t);
                    } else if (a->transform()->children().empty() && objects.size() > 8) {
                        std::erase(objects, a);
                        std::erase_if(tickers, [a](Ticker* t) { return t->gameObject() == a; });
                        Object::Destroy(a);
                    }
                    break;
                }
                default: rng() % 2 ? make() : add(a); break;
            }
        }
        if (frame % 50 == 49) {
            // Most components go at once, so the lists are compacted, then new ones come.
            for (size_t i = 0; i < tickers.size(); ++i)
                if (i % 4) Object::Destroy(tickers[i]);
            std::erase_if(tickers, [](Ticker* t) { return t->IsDestroying(); });
            for (int i = 0; i < 20; ++i) add(objects[rng() % objects.size()]);
        }
        // Those made this frame start in it; the rest keep their counts apart.
        std::vector<int> before, lateBefore;
        std::vector<bool> due;
        for (Ticker* t : tickers) {
            before.push_back(t->updates);
            lateBefore.push_back(t->lates);
            due.push_back(Due(t));
        }
        h.Step();
        for (size_t i = 0; i < tickers.size(); ++i) {
            ASSERT_EQ(tickers[i]->updates - before[i], due[i] ? 1 : 0) << "frame " << frame;
            ASSERT_EQ(tickers[i]->lates - lateBefore[i], due[i] ? 1 : 0) << "frame " << frame;
        }
    }
}
