#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// A leftover of the developers' advertising test: it keeps a one-second clock running and
// shows and calls nothing.
class ADTest : public engine::Component {
public:
    engine::Ref<engine::Text> debugMsg;
    std::string currentScene;
    float checkTime = 0;

    void Start() override { checkTime = 1; }
    void FixedUpdate() override;
};
