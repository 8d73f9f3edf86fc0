#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

// The pot's health read-out: the percent of the pot's maximum health, faded out at the end.
class PotHPManager : public engine::Component {
public:
    engine::Ref<engine::Text> hpText;
    int maxHP = 1;
    int currentHP = 0;

    virtual void HPSet(int hp);
    virtual void OpacityZero(float moveTime);
};
