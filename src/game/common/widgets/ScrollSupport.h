#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"

// Keeps a scroll bar's value on the scroll view's vertical position, each fixed step.
class ScrollSupport : public engine::Component {
public:
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Scrollbar> scrollBar;
    engine::Ref<engine::RectTransform> containerRectTrans;
    bool isScrollControl = false;

    void OnScrollBarMove() {}

    void Start() override;
    void FixedUpdate() override;
    void Update() override {}
};
