/*
 * Keeps a value and a handle size, both within 0..1, and shows them by anchoring the handle to
 * part of its parent rectangle. Presses and drags run the other way: the pointer's place on the
 * track becomes a value, which goes through the same setter as values from code but also notifies
 * listeners.
 */
#include "engine/ui/Scrollbar.h"

#include <algorithm>

#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::SetHandleRect(RectTransform* r) {
    handle_ = r;
    UpdateVisuals();
}

void Scrollbar::SetSize(float s) {
    size_ = std::clamp(s, 0.0f, 1.0f);
    UpdateVisuals();
}

void Scrollbar::Set(float v, bool notify) {
    // v == v fails only for NaN, which becomes 0 here because clamp would let it through.
    float c = std::clamp(v == v ? v : 0.0f, 0.0f, 1.0f);
    if (c == value_) return;
    value_ = c;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handle_.get();
    if (!h) return;
    float v = Reversed() ? 1 - value_ : value_;
    // A size of 0.2 at value 0.5 spans 0.4 to 0.6; value 1 ends exactly at the track's end.
    float lo = v * (1 - size_), hi = lo + size_;
    Vector2 mn{0, 0}, mx{1, 1};
    (Axis() == 0 ? mn.x : mn.y) = lo;
    (Axis() == 0 ? mx.x : mx.y) = hi;
    h->SetAnchors(mn, mx);
}

void Scrollbar::UpdateDrag(const PointerEventData& e) {
    RectTransform* track = handle_ ? handle_->parentRect() : nullptr;
    if (!track) track = gameObject()->GetComponent<RectTransform>();
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(track, e.position, RectTransformUtility::EventCameraOf(track), local))
        return;
    Rect r = track->rect();
    float len = Axis() == 0 ? r.width : r.height;
    if (len <= 0) return;
    float at = ((Axis() == 0 ? local.x - r.x : local.y - r.y)) / len;  // 0..1 along the track
    float free = 1 - size_;
    // Centres the handle on the pointer: 0.5 along the track with size 0.2 gives 0.4 / 0.8 = 0.5.
    // A handle that fills the track has no room to move.
    float v = free > 0 ? (at - size_ * 0.5f) / free : 0;
    Set(Reversed() ? 1 - std::clamp(v, 0.0f, 1.0f) : v, true);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (isActiveAndEnabled() && IsInteractable()) UpdateDrag(e);
}

void Scrollbar::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

}  // namespace engine
