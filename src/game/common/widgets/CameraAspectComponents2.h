#pragma once
#include "engine/core/Component.h"

// Sets the camera on its object to the default size, and on screens narrower than 9:16 to a
// size from the design width, over a dim black background.
class CameraAspectComponents2 : public engine::Component {
public:
    int MaxDesignHeight = 1136;
    int MaxDesignWidth = 640;
    float DesignRatioW = 9;
    float DesignRatioH = 16;
    float DefaultOrthographicSize = 5;

    void Awake() override;
};
