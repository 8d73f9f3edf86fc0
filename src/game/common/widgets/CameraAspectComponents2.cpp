/*
 * Chooses the camera's orthographic size once at wake-up, replacing the default when the screen is
 * too narrow.
 */
#include "game/common/widgets/CameraAspectComponents2.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/world/Camera.h"

void CameraAspectComponents2::Awake() {
    auto* cam = GetComponent<engine::Camera>();
    if (!cam) return;
    cam->orthographicSize = DefaultOrthographicSize;
    // The default size is already set, so an unusable screen size keeps it and never reaches the
    // divisions.
    if (engine::Screen::width <= 0 || engine::Screen::height <= 0) return;
    float w = static_cast<float>(engine::Screen::width), h = static_cast<float>(engine::Screen::height);
    if (w / h < DesignRatioW / DesignRatioH) {
        cam->backgroundColor = engine::Color(0, 0, 0, 0.1f);
        cam->orthographicSize = h / w * static_cast<float>(MaxDesignWidth) * 0.5f;
    }
}
