/*
 * Takes two opposite world corners of the rectangle, projects them when the parent canvas has a
 * camera, and returns position and size.
 */
#include "game/common/util/RectTransformExtension.h"

#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"

engine::Rect RectTransformExtension::GetScreenRect(const engine::RectTransform* rect) {
    if (!rect) return {};
    auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their difference gives width and height.
    engine::Vector3 lo = corners[0], hi = corners[2];
    const engine::Canvas* canvas = rect->gameObject()->GetComponentInParent<engine::Canvas>();
    if (const engine::Camera* cam = canvas ? canvas->worldCamera() : nullptr) {
        lo = cam->WorldToScreenPoint(lo);
        hi = cam->WorldToScreenPoint(hi);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}
