#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"

// A banner hidden at start that shows one of four pictures at random when switched on.
class BonusBanner : public engine::Component {
public:
    engine::Ref<engine::Image> baseBanner;
    engine::SpritePtr banner1, banner2, banner3, banner4;

    void BonusOn();
    void Start() override;
};
