#pragma once
#include "engine/core/Vector.h"

namespace engine {
class Camera;
}

// The phase of the first touch, or None.
enum class TouchInfo : int { None = 99, Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

// Touch helpers: inside the editor the mouse stands in for the finger.
class AppUtils {
public:
    // The last touch position read on a device.
    static inline engine::Vector3 TouchPosition{};

    static TouchInfo GetTouch();
    static engine::Vector3 GetTouchPosition();
    static engine::Vector3 GetTouchWorldPosition(const engine::Camera* camera);

    static void ResetForTests() { TouchPosition = {}; }
};
