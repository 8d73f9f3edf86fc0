/*
 * Reads the pointer as one touch, taken from mouse button 0 in the editor and from the first
 * finger elsewhere. GetTouchWorldPosition builds on GetTouchPosition, which gives the zero vector
 * when nothing is pressed.
 */
#include "game/common/util/AppUtils.h"

#include "engine/core/Input.h"
#include "engine/core/Settings.h"
#include "engine/world/Camera.h"

namespace {
bool InEditor() {
    auto p = engine::Settings::Get().platform;
    return p == engine::RuntimePlatform::WindowsEditor || p == engine::RuntimePlatform::OSXEditor;
}
}  // namespace

TouchInfo AppUtils::GetTouch() {
    using engine::Input;
    if (InEditor()) {
        // Press and release are tested before the held state, so a frame that counts as both
        // reports Began or Ended, not Moved.
        if (Input::GetMouseButtonDown(0)) return TouchInfo::Began;
        if (Input::GetMouseButtonUp(0)) return TouchInfo::Ended;
        if (Input::GetMouseButton(0)) return TouchInfo::Moved;
        return TouchInfo::None;
    }
    if (Input::touchCount() <= 0) return TouchInfo::None;
    // The cast relies on TouchInfo using the same numbers as the engine's touch phases.
    return static_cast<TouchInfo>(static_cast<int>(Input::GetTouch(0).phase));
}

engine::Vector3 AppUtils::GetTouchPosition() {
    using engine::Input;
    if (InEditor()) {
        if (GetTouch() == TouchInfo::None) return {};
        engine::Vector2 m = Input::mousePosition();
        return {m.x, m.y, 0};
    }
    if (Input::touchCount() > 0) {
        engine::Vector2 p = Input::GetTouch(0).position;
        // Only x and y are written, so z keeps what TouchPosition held before.
        TouchPosition.x = p.x;
        TouchPosition.y = p.y;
        return TouchPosition;
    }
    return {};
}

engine::Vector3 AppUtils::GetTouchWorldPosition(const engine::Camera* camera) {
    engine::Vector3 screen = GetTouchPosition();
    // Without a camera the screen position is returned unconverted.
    if (!camera) return screen;
    return camera->ScreenToWorldPoint(screen);
}
