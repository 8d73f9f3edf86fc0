#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/graphics/Rect.h"

namespace engine {

// The rectangle of a user-interface object, laid out in its parent's rectangle by anchors
// (fractions of the parent's size), a size delta and a pivot. The object's position stays in
// its Transform: the pivot sits at the local position, so moving or tweening the Transform
// moves the rectangle. Sizes are in canvas units (reference pixels). Because the position is
// kept, changing the anchors of a placed rectangle moves it: set the anchors first, then the
// anchored position (SetAnchors keeps the anchored position for you).
class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    // The rectangle in local space, relative to the pivot.
    Rect rect() const;
    // The rectangle rect() gives for a size (SizeIn of the parent's size) and a pivot.
    static Rect RectOfSize(Vector2 pivot, Vector2 size) { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    Vector2 size() const { return rect().size(); }
    // size() for a parent rectangle of the given size (its parent's size(), {0, 0} without
    // one): for a walk over the children of a rectangle whose size it already knows.
    Vector2 SizeIn(Vector2 parentSize) const {
        return {parentSize.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, parentSize.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
    }
    // Sets the size with the present anchors (for fixed anchors the size delta itself).
    void SetSize(Vector2 size);
    void SetSizeWithCurrentAnchors(int axis, float size);  // axis 0 horizontal, 1 vertical

    // Pivot position relative to the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // The same for a parent rectangle already known (its parent's rect(), an empty one
    // without one): for a walk over the children of a rectangle.
    Vector2 AnchoredPositionIn(const Rect& parentRect) const;
    void SetAnchoredPositionIn(Vector2 position, const Rect& parentRect);

    void SetAnchors(Vector2 min, Vector2 max) {
        Vector2 keep = anchoredPosition();
        anchorMin = min;
        anchorMax = max;
        SetAnchoredPosition(keep);
    }
    // Fills the parent's rectangle exactly.
    void Stretch();

    // Corners in world space: bottom left, top left, top right, bottom right.
    std::array<Vector3, 4> GetWorldCorners() const;
    std::array<Vector3, 4> GetLocalCorners() const;

    // Changes the size delta while every rectangle below keeps its anchored position.
    void ResizeKeepingLayout(Vector2 newSizeDelta);

    // The parent's rectangle transform, if any.
    RectTransform* parentRect() const;

    // The object's RectTransform, added when it has none.
    static RectTransform* Ensure(GameObject* go);

private:
    // The parent's rectangle (an empty one without a parent rectangle).
    Rect ParentArea() const;
    Vector2 AnchorReferenceIn(const Rect& parentRect) const;
};

}  // namespace engine
