#pragma once
#include <functional>

#include "engine/core/Component.h"

namespace engine {

// A component that runs test code in the frame's calls.
struct FrameProbe : Component {
    std::function<void()> fixedUpdate, update, lateUpdate;
    void FixedUpdate() override {
        if (fixedUpdate) fixedUpdate();
    }
    void Update() override {
        if (update) update();
    }
    void LateUpdate() override {
        if (lateUpdate) lateUpdate();
    }
};

}  // namespace engine
