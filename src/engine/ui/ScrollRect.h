#pragma once
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace engine {

enum class MovementType { Unrestricted, Elastic, Clamped };

// A scroll view: its content rectangle moves inside the viewport (its own rectangle unless one
// is set) when dragged, with inertia, and springs back (Elastic) or stops (Clamped) at the
// ends. Normalised positions run 0..1: vertically 1 is the top, horizontally 0 the left.
// onValueChanged is called once in a frame in which the position changed, before drawing.
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;
    bool inertia = true;
    float decelerationRate = 0.135f;
    float scrollSensitivity = 40;  // canvas units per wheel step
    Vector2 velocity;
    Event<Vector2> onValueChanged;

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }

    Vector2 normalizedPosition() const { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }
    void SetNormalizedPosition(Vector2 p) {
        SetNormalized(p.x, 0);
        SetNormalized(p.y, 1);
    }
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(v, 0); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(v, 1); }
    void StopMovement() { velocity = {0, 0}; }
    bool isDragging() const { return dragging_; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Awake() override;
    void LateUpdate() override;

private:
    struct Box {
        Vector2 min, max;
        Vector2 size() const { return max - min; }
    };
    Box ViewBounds() const;
    Box ContentBounds() const;
    float Normalized(int axis) const;
    static float NormalizedIn(const Box& view, const Box& cont, int axis);
    void SetNormalized(float value, int axis);
    // Content pivot in viewport space, and moving it there.
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 p);
    Vector2 Offset(Vector2 delta) const;
    Vector2 OffsetIn(const Box& view, const Box& cont, Vector2 delta) const;
    bool LocalPointer(const PointerEventData& e, Vector2& local) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool dragging_ = false;
    Vector2 pointerStart_;
    Vector2 contentStart_;
    Vector2 prevPosition_;
    bool hasPrev_ = false;
    Vector2 prevNormalized_;
};

}  // namespace engine
