#pragma once
#include "engine/core/Component.h"

// A scroll helper without behaviour.
class ScrollAppend : public engine::Component {
public:
    void Start() override {}
    void Update() override {}
};
