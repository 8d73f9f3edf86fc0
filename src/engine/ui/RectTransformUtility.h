#pragma once
#include "engine/core/Vector.h"

namespace engine {

class Camera;
class RectTransform;

// Conversions between screen points and user-interface rectangles. A null camera stands for
// an overlay canvas, whose world units are screen pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    static Vector3 ScreenToWorldPoint(const Camera* camera, Vector2 screen);
    // The screen point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screen, const Camera* camera);
    // The camera that the rectangle's canvas is seen through (null for overlay or no canvas).
    static Camera* EventCameraOf(const RectTransform* rect);
};

}  // namespace engine
