/*
 * Converts between screen pixels, world units and a rectangle's local space. The hit test chains
 * the steps: screen point to world, world to local, then a comparison with the rectangle. The
 * camera passed in must be the one its canvas is seen through, because null makes world units
 * count as pixels.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

Vector3 RectTransformUtility::ScreenToWorldPoint(const Camera* camera, Vector2 screen) {
    if (!camera) return {screen.x, screen.y, 0};
    return camera->ScreenToWorldPoint({screen.x, screen.y, 0});
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    if (!rect) return false;
    Vector3 w = ScreenToWorldPoint(camera, screen);
    // Uses the depth of the rectangle's pivot, so the point's own depth cannot skew the local
    // result.
    w.z = rect->transform()->position().z;
    Vector3 l = rect->transform()->InverseTransformPoint(w);
    local = {l.x, l.y};
    Vector3 s = rect->transform()->lossyScale();
    // A zero scale flattens the rectangle, so the point is reported as unusable although local has
    // been written.
    return s.x != 0 && s.y != 0;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
    return rect->rect().Contains(local);
}

Camera* RectTransformUtility::EventCameraOf(const RectTransform* rect) {
    if (!rect) return nullptr;
    for (Transform* t = rect->transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c->EventCamera();
    return nullptr;
}

}  // namespace engine
