#pragma once
#include <cstdint>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Scenery: a bridge figure that plays its animation with its own play count once the scene runs.
class BridgeAnim : public engine::Component {
public:
    engine::Ref<engine::SpriteAnimationPlayer> anim;
    int16_t animCnt = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    // The player may not be ready in the frame it was made in; the play is tried again.
    bool played_ = false;
};
