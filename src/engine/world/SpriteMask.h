#pragma once
#include "engine/core/Component.h"
#include "engine/graphics/Bounds.h"
#include "engine/world/Sprite.h"

namespace engine {

// A mask in the world: sprite renderers that are visible inside masks are drawn only within
// the box of the active masks (as it lies on the screen, squared to the screen's axes).
class SpriteMask : public Component {
public:
    SpritePtr sprite;
    Bounds bounds() const;
};

}  // namespace engine
