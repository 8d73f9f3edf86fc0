#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "game/common/state/Constants.h"

// A power-up's icon, picked from the scene's list (index 0 is the fallback).
class IconPowerup : public engine::Component {
public:
    engine::Ref<engine::Image> icon;
    std::vector<engine::SpritePtr> iconPics;

    void ChangeToIcon(Constants::PowerupType type);
    // The list index of a power-up's icon.
    static size_t IconIndex(Constants::PowerupType type);
};
