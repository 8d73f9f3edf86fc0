/*
 * Keeps a list of the existing box colliders, joined in the constructor and left in the
 * destructor, and answers bounds and point tests from size and offset.
 */
#include "engine/world/BoxCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/TransformedBox.h"

namespace engine {

namespace {
std::vector<BoxCollider2D*>& Registry() {
    static std::vector<BoxCollider2D*> all;
    return all;
}
}  // namespace

BoxCollider2D::BoxCollider2D() { Registry().push_back(this); }

BoxCollider2D::~BoxCollider2D() { std::erase(Registry(), this); }

const std::vector<BoxCollider2D*>& BoxCollider2D::All() { return Registry(); }

Bounds BoxCollider2D::bounds() const {
    Vector2 h = size * 0.5f;
    return TransformedBox(transform(), offset - h, offset + h);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    Transform* t = transform();
    // The object's own z is used, so the point is tested in the object's plane.
    Vector3 l = t->InverseTransformPoint({world.x, world.y, t->position().z});
    Vector2 h = size * 0.5f;
    Vector3 s = t->lossyScale();
    // A box scaled to nothing on either axis contains no point.
    if (s.x == 0 || s.y == 0) return false;
    // Points on the edges count as inside.
    return l.x >= offset.x - h.x && l.x <= offset.x + h.x && l.y >= offset.y - h.y && l.y <= offset.y + h.y;
}

void BoxCollider2D::Awake() { EventSystem::Ensure(); }

}  // namespace engine
