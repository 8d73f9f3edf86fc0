#pragma once
#include "engine/core/Component.h"

namespace engine {

enum class FitMode { Unconstrained, PreferredSize };

// Sizes its rectangle, along each fitted axis, to what its content asks for: the column of a
// VerticalLayoutGroup on the same object, else the preferred size of its graphic (a text's
// lines). Made for scroll contents that grow with their list. The rectangle grows around its
// pivot, so a content pivoted at its top grows downwards.
class ContentSizeFitter : public Component {
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    ContentSizeFitter();
    ~ContentSizeFitter() override;

    // Resizes now.
    void SetLayout();

    void Awake() override;
    void LateUpdate() override;
};

}  // namespace engine
