#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"

// One cloud of the title screen: drifts left at its own speed and, once past the left end of
// its range, comes back at the right with a new speed, height and size.
class CloudMove : public engine::Component {
public:
    engine::Vector2 minPos{-577, 241};
    engine::Vector2 maxPos{567, 540};
    engine::Vector3 baseScale{1, 1, 1};
    float currentSpeed = 0;
    static constexpr float minSpeed = 0.2f;
    static constexpr float maxSpeed = 0.8f;
    bool isInit = false;

    void Start() override;
    void FixedUpdate() override;
};
