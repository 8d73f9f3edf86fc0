#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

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

void Rebuild(GameObject* go) {
    if (go->IsDestroying() || !go->activeSelf()) return;
    for (Transform* child : go->transform()->children()) Rebuild(child->gameObject());
    // The first fitter and the first group, found in one pass (fitting changes no components).
    ContentSizeFitter* f = nullptr;
    VerticalLayoutGroup* g = nullptr;
    for (auto& c : go->components()) {
        if (c->IsDestroying()) continue;
        if (!f) {
            if ((f = c->As<ContentSizeFitter>())) continue;
        }
        if (!g) g = c->As<VerticalLayoutGroup>();
    }
    if (f && f->enabled()) f->SetLayout();
    if (g && g->enabled()) g->SetLayout();
}

}  // namespace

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
