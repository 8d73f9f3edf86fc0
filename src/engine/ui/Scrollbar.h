#pragma once
#include "engine/core/Event.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine {

enum class ScrollbarDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A scroll bar: a handle of `size` (a fraction of the track) at `value` (0..1) along its
// track, the handle's parent rectangle. Dragging moves it and calls onValueChanged; a value
// set from code does not, as with sliders.
class Scrollbar : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    ScrollbarDirection direction = ScrollbarDirection::BottomToTop;
    Event<float> onValueChanged;

    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(RectTransform* r);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, false); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }

    void Awake() override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int Axis() const { return direction == ScrollbarDirection::LeftToRight || direction == ScrollbarDirection::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == ScrollbarDirection::RightToLeft || direction == ScrollbarDirection::TopToBottom; }

    float value_ = 0;
    float size_ = 0.2f;
    Ref<RectTransform> handle_;
};

}  // namespace engine
