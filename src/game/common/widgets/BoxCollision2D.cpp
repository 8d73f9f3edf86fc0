/*
 * Reads the collider's size once at start, then measures points against the object's current
 * position.
 */
#include "game/common/widgets/BoxCollision2D.h"

#include "engine/core/Transform.h"

void BoxCollision2D::Start() {
    if (!collider) return;
    engine::Vector3 s = collider->bounds().size;
    size = {s.x, s.y};
}

bool BoxCollision2D::isCheckToPoint(engine::Vector2 point, engine::Vector2 scale) const {
    engine::Vector3 p = transform()->position();
    // The full size serves as reach per side: size 2 at scale 1 extends 2 units each way, 4
    // across.
    float hx = scale.x * size.x, hy = scale.y * size.y;
    return p.x - hx < point.x && point.x < p.x + hx && p.y - hy < point.y && point.y < p.y + hy;
}

float BoxCollision2D::GetDistance(engine::Vector2 point) const {
    engine::Vector3 p = transform()->position();
    return engine::Vector2::Distance({p.x, p.y}, point);
}
