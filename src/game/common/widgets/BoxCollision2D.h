#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/world/BoxCollider2D.h"

// A box hit test around a world object (the map's pins), scaled by the caller's zoom.
class BoxCollision2D : public engine::Component {
public:
    engine::Vector2 size{0, 0};
    engine::Ref<engine::BoxCollider2D> collider;

    // Strictly inside the box of `size` times `scale` on each side of the object's position.
    bool isCheckToPoint(engine::Vector2 point, engine::Vector2 scale) const;
    // Distance from the object's world position (x, y) to the point.
    float GetDistance(engine::Vector2 point) const;

    void Start() override;
};
