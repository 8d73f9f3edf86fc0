/*
 * Looks up a graphic's rectangle and canvas afresh on each call, so a change of parent needs no
 * update here.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const {
    // A disabled canvas is passed over and the search goes on above it.
    for (Transform* t = transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

void Graphic::Awake() { RectTransform::Ensure(gameObject()); }

}  // namespace engine
