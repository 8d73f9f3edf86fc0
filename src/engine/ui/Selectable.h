#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class SelectableTransition { None, ColorTint };
enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

// Base of the controls a finger works (buttons, sliders, input fields): interactable or not
// (also through the opacity groups above), pressed while a finger that went down on it is
// over it, and showing its state as a tint of its target graphic.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;

    Graphic* targetGraphic() const { return target_.get(); }
    void SetTargetGraphic(Graphic* g);
    void SetInteractable(bool on) {
        interactable = on;
        Refresh();
    }

    // Interactable itself and allowed by every opacity group above it.
    bool IsInteractable() const;
    bool isPressed() const { return pointerDown_ && pointerInside_ && IsInteractable(); }
    virtual SelectionState currentSelectionState() const;
    // Applies the state's tint now (also done every frame before drawing).
    void Refresh();

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnPointerEnter(PointerEventData& e) override;
    void OnPointerExit(PointerEventData& e) override;

    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override { Refresh(); }

protected:
    bool pointerDown_ = false;
    bool pointerInside_ = false;

private:
    Ref<Graphic> target_;
};

}  // namespace engine
