#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"

// A character's health gauge: a filled bar over an underlay, with a line.
class HPController : public engine::Component {
public:
    engine::Ref<engine::Image> hpImage;
    engine::Ref<engine::Image> hpLine;
    engine::Ref<engine::Image> hpUnder;
    engine::SpritePtr hpGaugePlayer;
    engine::SpritePtr hpGaugeEnemy;
    int MaxHP = 0;

    void SetStatus(int maxHP, bool isPlayer);
    // The fill for health above 0; at 0 or below the bar keeps its last fill.
    void SetCurrentHP(int hp);
    void SetEnable(bool enable);
    float Fill() const;
};
