/*
 * Derives the camera size from the screen's aspect and remembers that aspect, so repeated calls on
 * an unchanged screen do nothing.
 */
#include "game/common/widgets/SizeChanger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Vector.h"

void SizeChanger::CameraSizeUpdate() {
    if (engine::Screen::width <= 0 || _baseWidth <= 0 || pixelPerUnit == 0) return;
    float aspect = static_cast<float>(engine::Screen::height) / static_cast<float>(engine::Screen::width);
    if (engine::Mathf::Approximately(aspect, currentSetAspect)) return;
    currentSetAspect = aspect;
    if (!camera) camera = GetComponent<engine::Camera>();
    if (!camera) return;
    float baseAspect = _baseHeight / _baseWidth;
    float size = _baseHeight / pixelPerUnit * 0.5f;
    // With the default fields size is 6.67; a 750 x 1624 screen gives 8.12, which still shows 7.5
    // units across.
    camera->orthographicSize = aspect < baseAspect ? size : size * aspect / baseAspect;
}
