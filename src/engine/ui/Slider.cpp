/*
 * Turns presses and drags into a value and stretches the fill and places the handle to show it.
 * Pointer events go through UpdateDrag to Set, which clamps, stores, redraws and then notifies.
 * The range and direction are plain public fields, so changing one moves nothing until a later
 * call reaches UpdateVisuals.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::SetFillRect(RectTransform* r) {
    fill_ = r;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

float Slider::Clamp(float v) const {
    // The limits may be given backwards: with minValue 10 and maxValue 0, a value of 12 still
    // becomes 10.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    if (v != v) v = lo;  // not a number
    v = v < lo ? lo : (v > hi ? hi : v);
    if (wholeNumbers) v = std::round(v);
    return v;
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (std::fabs(maxValue - minValue) < 1e-12f) return 0;
    float n = (value_ - minValue) / (maxValue - minValue);
    return n < 0 ? 0 : (n > 1 ? 1 : n);
}

void Slider::SetNormalizedValue(float n) { Set(minValue + (maxValue - minValue) * n, false); }

void Slider::Set(float v, bool notify) {
    float c = Clamp(v);
    // Redraws even for an equal value, since the range or direction may have changed meanwhile;
    // listeners hear nothing.
    if (c == value_) {
        UpdateVisuals();
        return;
    }
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis();
    if (auto* f = fill_.get()) {
        Vector2 mn{0, 0}, mx{1, 1};
        // Reversed, the fill grows from the far end: n = 0.25 spans 0.75 to 1.
        if (Reversed()) (axis == 0 ? mn.x : mn.y) = 1 - n;
        else (axis == 0 ? mx.x : mx.y) = n;
        Vector2 keep = f->anchoredPosition();
        f->anchorMin = mn;
        f->anchorMax = mx;
        f->SetAnchoredPosition(keep);
    }
    if (auto* h = handle_.get()) {
        float at = Reversed() ? 1 - n : n;
        Vector2 mn{0, 0}, mx{1, 1};
        (axis == 0 ? mn.x : mn.y) = at;
        (axis == 0 ? mx.x : mx.y) = at;
        Vector2 keep = h->anchoredPosition();
        h->anchorMin = mn;
        h->anchorMax = mx;
        h->SetAnchoredPosition(keep);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    RectTransform* area = nullptr;
    if (auto* h = handle_.get()) area = h->parentRect();
    if (!area)
        if (auto* f = fill_.get()) area = f->parentRect();
    if (!area) area = gameObject()->GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, RectTransformUtility::EventCameraOf(area),
                                                                  local))
        return;
    Rect r = area->rect();
    int axis = Axis();
    float len = axis == 0 ? r.width : r.height;
    if (len <= 0) return;
    // Measured from the rectangle's lower edge on the axis: r.x = -100, width 200 and local.x = 50
    // give 0.75, or 0.25 once reversed.
    float n = ((axis == 0 ? local.x - r.x : local.y - r.y)) / len;
    n = n < 0 ? 0 : (n > 1 ? 1 : n);
    if (Reversed()) n = 1 - n;
    Set(minValue + (maxValue - minValue) * n, true);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Slider::Awake() {
    Selectable::Awake();
    // Brings the initial value into range without calling onValueChanged.
    value_ = Clamp(value_);
    UpdateVisuals();
}

}  // namespace engine
