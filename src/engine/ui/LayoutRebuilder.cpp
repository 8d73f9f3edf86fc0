#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// The first enabled layout component of an object; null when it has none.
const Component* FirstLayout(const GameObject* go) {
    for (auto& c : go->components()) {
        if (c->IsDestroying() || !c->enabled()) continue;
        if (c->As<VerticalLayoutGroup>() || c->As<ContentSizeFitter>()) return c.get();
    }
    return nullptr;
}

// An object of the tree that holds a layout, with the fitter and the group a rebuild runs there.
struct Found {
    GameObject* object;
    ContentSizeFitter* fitter;
    VerticalLayoutGroup* group;
};

// The rebuild's walk without the running: the objects that hold a layout, every object below
// before its parent. Running the layouts changes none of what the walk reads (switches,
// components, parents), so a walk can come first and the running after it.
void Collect(GameObject* go, std::vector<Found>& out) {
    if (go->IsDestroying() || !go->activeSelf()) return;
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), out);
    // The first fitter and the first group, found in one pass.
    ContentSizeFitter* f = nullptr;
    VerticalLayoutGroup* g = nullptr;
    for (auto& c : go->components()) {
        if (c->IsDestroying()) continue;
        if (!f) {
            if ((f = c->As<ContentSizeFitter>())) continue;
        }
        if (!g) g = c->As<VerticalLayoutGroup>();
    }
    if (f || g) out.push_back({go, f, g});
}

// A walk remembered for a tree's top object. It stands while no parent changed and no object
// was switched anywhere (the hierarchy stamp), no layout component was made or freed anywhere,
// and nothing it found is being destroyed (a tree being destroyed is marked all at once, so an
// object it found below one being destroyed is itself marked). The layouts' switches are read
// when they run, as the walk reads them.
struct Walk {
    const GameObject* top = nullptr;
    uint64_t hierarchy = 0;
    uint64_t layouts = 0;
    std::vector<Found> found;

    bool Holds(const GameObject* go, uint64_t layoutStamp) const {
        if (top != go || hierarchy != GameObject::hierarchyStamp() || layouts != layoutStamp) return false;
        for (const Found& e : found)
            if (e.object->IsDestroying() || (e.fitter && e.fitter->IsDestroying()) || (e.group && e.group->IsDestroying()))
                return false;
        return true;
    }
};

const std::vector<Found>& WalkOf(GameObject* go, uint64_t layoutStamp) {
    // A few trees at a time (a screen seldom has more than one or two layout trees).
    static Walk kept[4];
    static size_t next = 0;
    for (const Walk& w : kept)
        if (w.Holds(go, layoutStamp)) return w.found;
    Walk& w = kept[next];
    next = (next + 1) % std::size(kept);
    w.found.clear();
    Collect(go, w.found);
    w.top = go;
    w.hierarchy = GameObject::hierarchyStamp();
    w.layouts = layoutStamp;
    return w.found;
}

}  // namespace

void LayoutRebuilder::Rebuild(GameObject* go) {
    if (go->IsDestroying() || !go->activeSelf()) return;
    for (const Found& e : WalkOf(go, layoutStamp_)) {
        if (e.fitter && e.fitter->enabled()) e.fitter->SetLayout();
        if (e.group && e.group->enabled()) e.group->SetLayout();
    }
}

void LayoutRebuilder::RebuildFromScratch(GameObject* go) {
    std::vector<Found> found;
    Collect(go, found);
    for (const Found& e : found) {
        if (e.fitter && e.fitter->enabled()) e.fitter->SetLayout();
        if (e.group && e.group->enabled()) e.group->SetLayout();
    }
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (rect) Rebuild(rect->gameObject());
}

Vector2 LayoutRebuilder::GetPreferredSize(const GameObject* go) {
    if (!go) return {};
    if (auto* g = go->GetComponent<VerticalLayoutGroup>(); g && g->enabled()) return g->preferredSize();
    Vector2 best;
    // The graphics as GetComponents lists them, without making the list.
    for (auto& c : go->components()) {
        if (c->IsDestroying()) continue;
        Graphic* g = c->As<Graphic>();
        if (!g || !g->enabled()) continue;
        Vector2 s = g->preferredSize();
        best = {std::max(best.x, s.x), std::max(best.y, s.y)};
    }
    return best;
}

void LayoutRebuilder::RebuildIfTop(const Component* c) {
    GameObject* go = c ? c->gameObject() : nullptr;
    if (!go || FirstLayout(go) != c) return;
    for (Transform* t = go->transform()->parent(); t; t = t->parent())
        if (FirstLayout(t->gameObject())) return;  // the layout above rebuilds this one too
    Rebuild(go);
}

}  // namespace engine
