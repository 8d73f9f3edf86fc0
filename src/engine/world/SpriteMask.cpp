/*
 * Works out a mask's world box.
 */
#include "engine/world/SpriteMask.h"

#include "engine/core/GameObject.h"
#include "engine/world/TransformedBox.h"

namespace engine {

Bounds SpriteMask::bounds() const {
    // Without a sprite, a 1 x 1 local square around the origin is used.
    Bounds b = sprite ? sprite->bounds() : Bounds{{0, 0, 0}, {1, 1, 0}};
    return TransformedBox(transform(), Vector2(b.min()), Vector2(b.max()));
}

}  // namespace engine
