#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"

// A custom scroll-bar handle between two marks of a track: it follows the scroll view, and a
// drag on the bar scrolls the view.
class MyScrollBar : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> currentRect;
    engine::Ref<engine::Image> minMeter;
    engine::Ref<engine::Image> maxMeter;
    engine::Ref<engine::Image> hundle;
    float scrollMin = 0;
    float scrollMax = 0;
    float onePerDis = 0;

    // Bound to the scroll view's change.
    void ScrollMoved();
    // Bound to a drag on the bar: the handle goes to the pointer and the view follows.
    void OnScrollSwipe();

    void Start() override;

private:
    void SetHandleY(float worldY);
};
