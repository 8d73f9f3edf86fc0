// A layout rebuild goes over a walk of the tree remembered between rebuilds; these compare what
// it leaves with what a rebuild walking afresh leaves, over seeded random changes of every kind
// that can change the walk (objects made, destroyed, switched, moved; layout components added,
// destroyed and switched; two of a kind on one object) and of the values the layouts read.
#include <bit>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/core/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

namespace {

// Every value a layout writes, bit for bit, over the tree below `top`.
std::vector<uint32_t> Placement(GameObject* top) {
    // The values have no labels, so their order is the format: x and y of the position, then width
    // and height for each rectangle on the object. An object with two rectangles takes six
    // entries.
    std::vector<uint32_t> out;
    std::vector<GameObject*> todo{top};
    while (!todo.empty()) {
        GameObject* go = todo.back();
        todo.pop_back();
        const Vector3 p = go->transform()->localPosition;
        out.push_back(std::bit_cast<uint32_t>(p.x));
        out.push_back(std::bit_cast<uint32_t>(p.y));
        for (auto* rt : go->GetComponents<RectTransform>()) {
            out.push_back(std::bit_cast<uint32_t>(rt->sizeDelta.x));
            out.push_back(std::bit_cast<uint32_t>(rt->sizeDelta.y));
        }
        for (Transform* c : go->transform()->children()) todo.push_back(c->gameObject());
    }
    return out;
}

// Writes a Placement back by repeating its walk step for step. The tree must have the same
// objects, child order and rectangles as when the values were taken, or they land on the wrong
// objects; any change to one walk has to be made in the other.
void Restore(GameObject* top, const std::vector<uint32_t>& placed) {
    size_t i = 0;
    std::vector<GameObject*> todo{top};
    while (!todo.empty()) {
        GameObject* go = todo.back();
        todo.pop_back();
        go->transform()->localPosition.x = std::bit_cast<float>(placed[i++]);
        go->transform()->localPosition.y = std::bit_cast<float>(placed[i++]);
        for (auto* rt : go->GetComponents<RectTransform>()) {
            rt->sizeDelta.x = std::bit_cast<float>(placed[i++]);
            rt->sizeDelta.y = std::bit_cast<float>(placed[i++]);
        }
        for (Transform* c : go->transform()->children()) todo.push_back(c->gameObject());
    }
}

}  // namespace

TEST_F(UiTest, ARememberedLayoutWalkLeavesWhatAFreshWalkLeaves) {
    int compared = 0, differing = 0;
    for (unsigned seed : {3u, 4u, 5u}) {
        std::mt19937 rng(seed);
        // The generator is used directly because mt19937 gives the same numbers for a seed with
        // every standard library, which the distribution classes do not promise. n must be above
        // zero.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        auto chance = [&](int percent) { return pick(100) < percent; };
        GameObject* top = MakeRect("Top", canvas->gameObject(), {0, 0}, {500, 300})->gameObject();
        std::vector<Ref<GameObject>> objects{top};
        int made = 0;
        auto any = [&]() -> GameObject* {
            // Drops objects already gone and those marked for destruction but not yet removed. The
            // list cannot run empty, because top is never destroyed or moved under an object that
            // could be.
            std::erase_if(objects, [](const Ref<GameObject>& r) { return !r || r->IsDestroying(); });
            return objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))].get();
        };
        auto addLayout = [&](GameObject* go) {
            if (chance(50)) {
                auto* g = go->AddComponent<VerticalLayoutGroup>();
                g->spacing = static_cast<float>(pick(20));
                g->padding.top = static_cast<float>(pick(15));
                g->childAlignment = static_cast<TextAnchor>(pick(9));
                g->reverseArrangement = chance(30);
            } else {
                auto* f = go->AddComponent<ContentSizeFitter>();
                f->verticalFit = FitMode::PreferredSize;
                if (chance(40)) f->horizontalFit = FitMode::PreferredSize;
            }
        };
        auto make = [&](GameObject* parent) {
            auto* rt = MakeRect("n" + std::to_string(made++), parent, {static_cast<float>(pick(100)), 0},
                                {static_cast<float>(20 + pick(200)), static_cast<float>(10 + pick(90))});
            if (chance(30)) addLayout(rt->gameObject());
            if (chance(20)) rt->gameObject()->AddComponent<Image>();
            objects.emplace_back(rt->gameObject());
        };
        addLayout(top);
        // Parents are drawn from the objects made so far, so the depth and width of the tree vary
        // with the seed.
        for (int i = 0; i < 30; ++i) make(any());
        // A tree outside, to be moved in.
        GameObject* outside = MakeRect("Outside", canvas->gameObject(), {0, 0}, {100, 100})->gameObject();
        addLayout(outside);
        objects.emplace_back(outside);

        for (int step = 0; step < 600; ++step) {
            GameObject* a = any();
            GameObject* b = any();
            switch (pick(11)) {
                case 0: make(a); break;
                case 1:
                    if (a != top && a != outside) Object::Destroy(a);
                    break;
                case 2:
                    if (a != top) a->SetActive(!a->activeSelf());
                    break;
                case 3:
                    // Moving an object under its own descendant would close a loop in the tree, so
                    // such pairs are passed over.
                    if (a != top && !b->transform()->IsChildOf(a->transform())) a->transform()->SetParent(b->transform(), chance(50));
                    break;
                case 4:
                    // The index runs from 0 to the child count inclusive, so one past the last
                    // sibling is tried too.
                    if (a->transform()->parent()) a->transform()->SetSiblingIndex(pick(a->transform()->parent()->childCount() + 1));
                    break;
                case 5: addLayout(a); break;  // sometimes a second of a kind
                case 6:
                    // At most one component goes per step, as the loop ends after the first one
                    // destroyed.
                    for (auto& c : a->components())
                        if ((c->As<VerticalLayoutGroup>() || c->As<ContentSizeFitter>()) && chance(50)) {
                            Object::Destroy(c.get());
                            break;
                        }
                    break;
                case 7:
                    // A disabled component is always switched on, while an enabled one stays on 30
                    // times in 100, so layouts do not all end up off.
                    for (auto& c : a->components())
                        if (c->As<VerticalLayoutGroup>() || c->As<ContentSizeFitter>()) c->SetEnabled(!c->enabled() || chance(30));
                    break;
                case 8:
                    if (auto* rt = a->GetComponent<RectTransform>())
                        rt->sizeDelta = {static_cast<float>(20 + pick(300)), static_cast<float>(10 + pick(120))};
                    break;
                case 9: h.Step(); break;  // the components' own rebuilds, and the frame's removals
                default:
                    if (auto* g = a->GetComponent<VerticalLayoutGroup>()) g->spacing = static_cast<float>(pick(30));
                    break;
            }
            // Most steps go uncompared, so several changes can pile up before the remembered walk
            // is next used.
            if (!chance(40)) continue;
            // Starting below top as well checks walks that begin at an inner object, or in the
            // outside tree.
            GameObject* from = chance(70) ? top : any();
            const std::vector<uint32_t> before = Placement(from);
            LayoutRebuilder::Rebuild(from);
            const std::vector<uint32_t> remembered = Placement(from);
            // Both rebuilds must start from the same positions and sizes. Without this the second
            // would begin from the first one's result and could hide a difference.
            Restore(from, before);
            LayoutRebuilder::RebuildFromScratch(from);
            // Compared as bits, so even 0 and -0 count as different. The tree keeps the fresh
            // rebuild's result for the following steps.
            ASSERT_EQ(remembered, Placement(from)) << "seed " << seed << " step " << step;
            ++compared;
            // Counts rebuilds that changed at least one value, since two rebuilds that do nothing
            // would also agree.
            differing += remembered != before ? 1 : 0;
        }
        // Iterates over a copy of the child list, so destroying children cannot disturb the loop.
        // The step after it carries out the removals before the next seed builds its tree.
        for (Transform* t : std::vector<Transform*>(canvas->transform()->children())) Object::Destroy(t->gameObject());
        h.Step();
    }
    // The layouts moved things often enough for the comparisons to mean something.
    EXPECT_GT(compared, 500);
    // Three seeds of 600 steps, compared 40 times in 100, give about 720 comparisons, of which
    // more than 72 must then have moved something.
    EXPECT_GT(differing, compared / 10);
}
