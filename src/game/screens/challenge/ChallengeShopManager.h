#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"
#include "game/screens/challenge/ChallengeShopBar.h"

// The challenge shop: its rows of upgrades and the challenge money. Every 0.1 s a tick acts on
// at most one recorded click (the first row's), buying or selling one level, and drops the rest.
class ChallengeShopManager : public engine::Component {
public:
    // The upgrade of each row, in row order; further rows have none.
    static constexpr std::array<Constants::ShopChallengeType, 10> kRowTypes{
        Constants::ShopChallengeType::MonsterHPUp,  Constants::ShopChallengeType::MonsterAtkUp,
        Constants::ShopChallengeType::MonsterSpdUp, Constants::ShopChallengeType::MonsterStaUp,
        Constants::ShopChallengeType::SkillSpeedup, Constants::ShopChallengeType::FoodSpawnSpd,
        Constants::ShopChallengeType::PodHPUp,      Constants::ShopChallengeType::ExpUp,
        Constants::ShopChallengeType::MoneyUp,      Constants::ShopChallengeType::EnemyAllUp,
    };

    std::vector<engine::Ref<ChallengeShopBar>> chaShopBar;
    engine::Ref<engine::Text> chaMoneyTex;
    engine::Ref<SoundMain> soundM;
    engine::Ref<engine::Image> buttonSizeCheck;
    engine::Vector2 buttonSize;
    float clickCheck = 0;

    void Start() override;
    void FixedUpdate() override;

private:
    void ClickTick();
    void ShowMoney();
};
