#pragma once
#include "engine/core/Component.h"

// Letterboxes the camera on its object to the 640 x 1136 design when it wakes, then removes
// itself.
class CameraAspectComponents : public engine::Component {
public:
    float _sizeH = 1136;
    float _sizeW = 640;

    void Awake() override;
    // Before drawing outside the editor: clears the whole screen to black, then restores the
    // viewport. The component is gone by then, so this never runs.
    void OnPreCull();
};
