#pragma once
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

// Scenery: four whales, one of which swims at a time, picked at random each time the last ends.
class KujiraManager : public engine::Component {
public:
    engine::Ref<engine::SpriteAnimationPlayer> kujira1, kujira2, kujira3, kujira4;
    engine::Ref<engine::SpriteAnimationPlayer> currentKujira;

    void Start() override;
    void FixedUpdate() override;

private:
    void PickKujira();
};
