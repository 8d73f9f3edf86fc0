#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/graphics/Bounds.h"

namespace engine {

// A box around a world object: its world bounds, and what makes the object touchable by the
// pointer events that fall beside the user interface.
class BoxCollider2D : public Component {
public:
    Vector2 size{1, 1};
    Vector2 offset{0, 0};
    bool isTrigger = false;

    // The box in world units, squared to the axes.
    Bounds bounds() const;
    bool OverlapPoint(Vector2 world) const;

    BoxCollider2D();
    ~BoxCollider2D() override;
    // Every box collider that exists, in creation order (touch tests look at these instead of
    // every object of the world).
    static const std::vector<BoxCollider2D*>& All();

    void Awake() override;
};

}  // namespace engine
