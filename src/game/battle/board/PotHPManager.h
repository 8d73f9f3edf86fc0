#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/Sprite.h"

// The pot's health read-out beside the pot: the percent of its maximum health and a pot icon
// in three stages; faded out at the battle's end.
class PotHPManager : public engine::Component {
public:
    engine::Ref<engine::Text> hpPercent;
    engine::Ref<engine::Image> potPic;
    engine::Ref<engine::Image> hpBasePic;
    engine::SpritePtr damage0Pot, damage1Pot, damage2Pot;
    int currentStat = -1;
    // The pot's maximum health (set by the director); 0 takes the power-up table's.
    int maxHP = 0;
    int currentHP = 0;

    virtual void HPSet(int hp);
    virtual void OpacityZero(float moveTime);
};
