/*
 * Boxes a turned or mirrored quad by enclosing its four corners.
 */
#include "engine/render/DrawItems.h"

namespace engine {

Rect ScreenAffine::BoundingRect() const {
    const Vector2 corners[4] = {At(0, 0), At(1, 0), At(1, 1), At(0, 1)};
    return Rect::Enclosing(corners);
}

}  // namespace engine
