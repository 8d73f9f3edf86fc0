#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/graphics/TextLayout.h"

namespace engine {

// Space kept free inside a rectangle's edges, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Stacks the active children of its rectangle in a column, each at its own size, `spacing`
// apart, inside the rectangle less the padding: the first child at the top, or at the bottom
// with reverseArrangement. childAlignment places the column (and each child across it) when it
// is smaller than the room. A list that grows by adding children (a talk log) stays stacked.
// Children are placed every frame before drawing, and at once by
// LayoutRebuilder::ForceRebuildLayoutImmediate.
class VerticalLayoutGroup : public Component {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool reverseArrangement = false;

    VerticalLayoutGroup();
    ~VerticalLayoutGroup() override;

    // Width: the widest child; height: every child and the spacing between them; both with
    // the padding.
    Vector2 preferredSize() const;
    // Places the children as they are sized now.
    void SetLayout();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace engine
