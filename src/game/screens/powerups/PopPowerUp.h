#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/screens/powerups/IconPowerup.h"

// Holds a power-up icon; it has no behaviour of its own.
class PopPowerUp : public engine::Component {
public:
    engine::Ref<IconPowerup> icon;

    void ChangeToPop() {}
};
