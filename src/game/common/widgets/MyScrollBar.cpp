/*
 * Converts between the view's normalized position and a world height on the track. Start must run
 * before the other methods, since it reads the marks' heights and assigns the handle.
 */
#include "game/common/widgets/MyScrollBar.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/world/Camera.h"

void MyScrollBar::Start() {
    if (minMeter) scrollMin = minMeter->transform()->position().y;
    if (maxMeter) scrollMax = maxMeter->transform()->position().y;
    if (minMeter) engine::Object::Destroy(minMeter.get());
    // The maximum mark doubles as the handle, so its height has to be read before anything moves
    // it.
    hundle = maxMeter;
    // One percent of the track: marks at 2 and 6 give 0.04, and position 0.5 puts the handle at 4.
    onePerDis = (scrollMax - scrollMin) * 0.01f;
}

void MyScrollBar::SetHandleY(float worldY) {
    if (!hundle) return;
    engine::Transform* t = hundle->transform();
    engine::Vector3 p = t->position();
    p.y = worldY;
    t->SetPosition(p);
}

void MyScrollBar::ScrollMoved() {
    if (!currentRect) return;
    float p = std::clamp(currentRect->verticalNormalizedPosition(), 0.0f, 1.0f);
    SetHandleY(scrollMin + p * 100 * onePerDis);
}

void MyScrollBar::OnScrollSwipe() {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return;
    engine::Vector2 pointer = engine::Input::mousePosition();
    float y = cam->ScreenToWorldPoint({pointer.x, pointer.y, 0}).y;
    // Sorting the two ends keeps the clamp valid even when the maximum mark lies below the
    // minimum.
    y = std::max(std::min(y, std::max(scrollMin, scrollMax)), std::min(scrollMin, scrollMax));
    SetHandleY(y);
    // Marks at one height leave no track to measure the position along.
    if (onePerDis == 0 || !currentRect) return;
    currentRect->SetVerticalNormalizedPosition((y - scrollMin) / onePerDis * 0.01f);
}
