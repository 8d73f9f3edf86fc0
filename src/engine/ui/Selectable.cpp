/*
 * Derives one state from the pointer flags, the groups above and the current selection, and shows
 * it as a tint on the target graphic. The pointer handlers change only the flags and then call
 * Refresh, which works the state out anew, so a change in a group or in the selection shows at the
 * next Refresh without an event.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::SetTargetGraphic(Graphic* g) {
    // The graphic being let go returns to white, or it would keep the last state's tint.
    if (auto* old = target_.get(); old && old != g) old->SetTint(Color::white());
    target_ = g;
    Refresh();
}

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::EffectAt(gameObject()).interactable; }

SelectionState Selectable::currentSelectionState() const {
    // The order sets the priority: disabled hides pressed, and pressed hides selected.
    if (!IsInteractable()) return SelectionState::Disabled;
    // isPressed, with the groups above already asked.
    if (pointerDown_ && pointerInside_) return SelectionState::Pressed;
    if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
        return SelectionState::Selected;
    return SelectionState::Normal;
}

void Selectable::Refresh() {
    Graphic* g = target_.get();
    if (!g) return;
    if (transition != SelectableTransition::ColorTint) {
        g->SetTint(Color::white());
        return;
    }
    Color c;
    switch (currentSelectionState()) {
        case SelectionState::Normal: c = colors.normalColor; break;
        case SelectionState::Highlighted: c = colors.highlightedColor; break;
        case SelectionState::Pressed: c = colors.pressedColor; break;
        case SelectionState::Selected: c = colors.selectedColor; break;
        case SelectionState::Disabled: c = colors.disabledColor; break;
    }
    float m = colors.colorMultiplier;
    // Keeps channels within 0..1 after the multiplier: 0.6 times 2 is cut to 1.
    auto clamp = [](float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); };
    g->SetTint({clamp(c.r * m), clamp(c.g * m), clamp(c.b * m), clamp(c.a * m)});
}

void Selectable::OnPointerDown(PointerEventData&) {
    pointerDown_ = true;
    // A press counts as inside by itself, so the pressed state does not depend on an earlier enter
    // event.
    pointerInside_ = true;
    Refresh();
}

void Selectable::OnPointerUp(PointerEventData&) {
    pointerDown_ = false;
    Refresh();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    Refresh();
}

void Selectable::OnPointerExit(PointerEventData&) {
    // pointerDown_ stays set, so sliding back on before the release shows the pressed state again.
    pointerInside_ = false;
    Refresh();
}

void Selectable::Awake() {
    RectTransform::Ensure(gameObject());
    EventSystem::Ensure();
    if (!target_) target_ = GetComponent<Graphic>();
    Refresh();
}

void Selectable::OnDisable() {
    // Cleared so that a control disabled in the middle of a press does not come back pressed.
    pointerDown_ = pointerInside_ = false;
    if (auto* g = target_.get()) g->SetTint(colors.normalColor);
}

}  // namespace engine
