/*
 * Sets one centred viewport with the design's proportions at wake-up, leaving bars on two sides.
 */
#include "game/common/widgets/CameraAspectComponents.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/world/Camera.h"

namespace {
// Two decimals, halves to even (the default rounding mode).
float Round2(float v) { return static_cast<float>(std::nearbyint(static_cast<double>(v) * 100.0) / 100.0); }
}  // namespace

void CameraAspectComponents::Awake() {
    auto* cam = GetComponent<engine::Camera>();
    if (cam && engine::Screen::width > 0 && _sizeW > 0) {
        float d = _sizeH / _sizeW;
        float a = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
        // Both ratios are height over width. On a 1000 x 1000 screen d is 1.775 and a is 1, so the
        // viewport is 0.56 wide and starts at 0.22.
        if (d > a) cam->rect = {Round2((1 - a / d) * 0.5f), 0, Round2(a / d), 1};
        else if (d < a) cam->rect = {0, Round2((1 - d / a) * 0.5f), 1, Round2(d / a)};
    }
    engine::Object::Destroy(this);
}

void CameraAspectComponents::OnPreCull() {}
