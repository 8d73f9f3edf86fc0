/*
 * Works out a sprite renderer's world box.
 */
#include "engine/world/SpriteRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/world/TransformedBox.h"

namespace engine {

Bounds SpriteRenderer::bounds() const {
    // Without a sprite the box has no size but keeps its position.
    if (!sprite) return Bounds{transform()->position(), {0, 0, 0}};
    Bounds b = sprite->bounds();
    return TransformedBox(transform(), Vector2(b.min()), Vector2(b.max()));
}

}  // namespace engine
