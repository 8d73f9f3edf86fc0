#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"

// A power-up's level picture: one sprite per level up to 9, and the maxed one.
class PowerupLv : public engine::Component {
public:
    engine::Ref<engine::Image> lvImage;
    engine::SpritePtr lv1, lv2, lv3, lv4, lv5, lv6, lv7, lv8, lv9, lvMax;

    void SetLv(uint32_t lv);
    void SetLvMax();
    void SetBaseColor(engine::Color color) {
        if (lvImage) lvImage->color = color;
    }
    engine::Image* GetImage() const { return lvImage.get(); }
};
