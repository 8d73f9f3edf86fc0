#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"

// A two-picture switch: the image shows the on or the off picture, set only on a change.
class SpriteOnOffChange : public engine::Component {
public:
    enum class Stat : uint8_t { None = 0, On = 1, off = 2 };

    engine::Ref<engine::Image> currentImage;
    engine::SpritePtr OnPic;
    engine::SpritePtr OffPic;
    Stat currentStat = Stat::None;

    void ChangeToOn();
    void ChangeToOff();
    void ChangeToFlg(bool isOn);
};
