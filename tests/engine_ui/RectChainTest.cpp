// Rectangle sizes are worked out through the chain of parent rectangles in one pass, and a
// resize works each parent's rectangle out once: both are compared, bit for bit, with the
// level-by-level definitions over random trees (stretched and fixed anchors, pivots, objects
// without a rectangle in between, several rectangles on one object, deep chains).
#include <bit>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The definition: a rectangle's size is its SizeIn of its parent rectangle's size.
Vector2 SizeByDefinition(const RectTransform* rt) {
    const RectTransform* p = rt->parentRect();
    return rt->SizeIn(p ? SizeByDefinition(p) : Vector2{});
}

Rect RectByDefinition(const RectTransform* rt) { return RectTransform::RectOfSize(rt->pivot, SizeByDefinition(rt)); }

std::vector<uint32_t> Bits(const Rect& r) {
    return {std::bit_cast<uint32_t>(r.x), std::bit_cast<uint32_t>(r.y), std::bit_cast<uint32_t>(r.width),
            std::bit_cast<uint32_t>(r.height)};
}

// The resize by definition: every rectangle below keeps the anchored position it had, each
// set through its parent's rectangle as it is after the resize.
void ResizeByDefinition(RectTransform* rt, Vector2 newSizeDelta) {
    if (newSizeDelta == rt->sizeDelta) return;
    std::vector<std::pair<RectTransform*, Vector2>> below;
    std::function<void(Transform*)> collect = [&](Transform* t) {
        for (Transform* c : t->children()) {
            if (auto* r = c->gameObject()->GetComponent<RectTransform>()) below.push_back({r, r->anchoredPosition()});
            collect(c);
        }
    };
    collect(rt->transform());
    rt->sizeDelta = newSizeDelta;
    for (auto& [r, pos] : below) r->SetAnchoredPosition(pos);
}

class RectChainTest : public UiTest {
protected:
    // A random tree under the canvas; the same seed builds the same tree.
    std::vector<GameObject*> Build(unsigned seed, const std::string& prefix, int count, bool deep) {
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        std::vector<GameObject*> objects{canvas->gameObject()};
        for (int i = 0; i < count; ++i) {
            GameObject* parent = deep ? objects.back() : objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))];
            GameObject* go = GameObject::Create(prefix + std::to_string(i), parent->transform());
            go->transform()->localPosition = {static_cast<float>(pick(200) - 100) * 0.37f, static_cast<float>(pick(200) - 100) * 0.29f, 0};
            if (pick(8) != 0) {  // now and then an object without a rectangle in the chain
                auto* rt = go->AddComponent<RectTransform>();
                if (pick(2)) {
                    rt->anchorMin = {0.1f * static_cast<float>(pick(5)), 0.07f * static_cast<float>(pick(5))};
                    rt->anchorMax = {1 - 0.13f * static_cast<float>(pick(4)), 1 - 0.11f * static_cast<float>(pick(4))};
                }
                rt->pivot = {0.25f * static_cast<float>(pick(5)), 0.2f * static_cast<float>(pick(6))};
                rt->sizeDelta = {static_cast<float>(pick(500) - 150) * 0.73f, static_cast<float>(pick(500) - 150) * 0.61f};
                if (pick(10) == 0) go->AddComponent<RectTransform>()->sizeDelta = {7, 9};  // a second one is not the parent's
            }
            objects.push_back(go);
        }
        return objects;
    }
};

}  // namespace

TEST_F(RectChainTest, RectanglesMatchTheLevelByLevelDefinition) {
    struct Case {
        const char* name;
        int count;
        bool deep;
    };
    // Wide trees, and chains deeper than the pass gathers at once (the rest goes level by level).
    const Case cases[] = {{"wide", 120, false}, {"chain", 40, true}, {"deep chain", 90, true}};
    for (const Case& c : cases) {
        for (unsigned seed = 1; seed <= 4; ++seed) {
            std::vector<GameObject*> objects = Build(seed, c.name, c.count, c.deep);
            int compared = 0;
            for (GameObject* go : objects)
                for (RectTransform* rt : go->GetComponents<RectTransform>()) {
                    ASSERT_EQ(Bits(rt->rect()), Bits(RectByDefinition(rt))) << c.name << " seed " << seed << " " << go->name;
                    ++compared;
                }
            EXPECT_GT(compared, c.count / 2) << c.name;
            for (Transform* t : std::vector<Transform*>(canvas->transform()->children())) Object::Destroy(t->gameObject());
            h.Step();
        }
    }
}

TEST_F(RectChainTest, AResizeLeavesWhatTheLevelByLevelResizeLeaves) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        // Two copies of one tree: one resized the fast way, the other by definition.
        std::vector<GameObject*> fast = Build(seed, "a", 80, false);
        std::vector<GameObject*> slow = Build(seed, "b", 80, false);
        std::mt19937 rng(seed * 31);
        for (int step = 0; step < 40; ++step) {
            const size_t i = 1 + rng() % (fast.size() - 1);
            auto* a = fast[i]->GetComponent<RectTransform>();
            auto* b = slow[i]->GetComponent<RectTransform>();
            if (!a) continue;
            const Vector2 to{static_cast<float>(rng() % 400) * 0.83f - 90, static_cast<float>(rng() % 400) * 0.77f - 90};
            a->ResizeKeepingLayout(to);
            ResizeByDefinition(b, to);
            for (size_t k = 1; k < fast.size(); ++k) {
                const Vector3 pa = fast[k]->transform()->localPosition, pb = slow[k]->transform()->localPosition;
                ASSERT_EQ(std::bit_cast<uint32_t>(pa.x), std::bit_cast<uint32_t>(pb.x)) << "seed " << seed << " step " << step;
                ASSERT_EQ(std::bit_cast<uint32_t>(pa.y), std::bit_cast<uint32_t>(pb.y)) << "seed " << seed << " step " << step;
                for (auto* r : fast[k]->GetComponents<RectTransform>())
                    ASSERT_EQ(Bits(r->rect()), Bits(RectByDefinition(r))) << "seed " << seed << " step " << step;
            }
        }
        for (Transform* t : std::vector<Transform*>(canvas->transform()->children())) Object::Destroy(t->gameObject());
        h.Step();
    }
}
