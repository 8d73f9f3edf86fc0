#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
int gGroups = 0;  // groups in existence: with none, nothing above any object has an effect
}  // namespace

CanvasGroup::CanvasGroup() { ++gGroups; }
CanvasGroup::~CanvasGroup() { --gGroups; }

CanvasGroup::Effect CanvasGroup::EffectAt(const GameObject* go) {
    Effect e;
    if (gGroups == 0) return e;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        // The groups in component order, as GetComponents lists them, without making the list
        // (controls ask this every frame).
        for (const auto& c : t->gameObject()->components()) {
            if (c->IsDestroying()) continue;
            CanvasGroup* g = c->As<CanvasGroup>();
            if (!g || !g->enabled()) continue;
            e.alpha *= g->alpha;
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
            if (g->ignoreParentGroups) stop = true;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace engine
