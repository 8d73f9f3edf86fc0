#pragma once
#include "engine/core/Component.h"

// An empty component of the developers' test scene.
class Tester : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
