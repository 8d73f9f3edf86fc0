#pragma once
#include "engine/core/Component.h"

// A scene component with empty start and frame hooks.
class HitEffectCheck : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
