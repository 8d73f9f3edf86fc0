#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/common/state/Constants.h"

// One row of the challenge shop: an upgrade's name with its next level, description and price,
// and the buttons to buy a level or sell one back. Clicks are only recorded here; the shop acts
// on them at its next tick.
class ChallengeShopBar : public engine::Component {
public:
    engine::Ref<engine::Text> skillName;
    engine::Ref<engine::Text> lvDescription;
    engine::Ref<engine::Text> useMoney;
    engine::Ref<engine::Image> setPicture;
    engine::Ref<engine::Image> lvUpButtonPic;
    engine::Ref<engine::Image> lvDownButtonPic;
    engine::Ref<ButtonAnimation> lvupButtonAnim;
    engine::Ref<ButtonAnimation> lvdownButtonAnim;
    engine::Color lvUpButtonColor = engine::Color::white();
    engine::Color lvDownButtonColor = engine::Color::white();
    bool isLvUpClick = false;
    bool isLvDownClick = false;
    bool isCanBuy = false;
    Constants::ShopChallengeType shopType = Constants::ShopChallengeType::None;
    int64_t setCost = 0;

    // Bound to the row's buttons.
    void OnLvup();
    void OnLvdown();

    void BarUpdate();
    void CheckToBuyButtonChange();
    void LvupReset();
    void LvdownReset();
    bool isCanLvDown() const;
    // The price paid for the present level.
    int64_t GetRevertCost() const;
    int64_t GetCost() const { return setCost; }
    Constants::ShopChallengeType GetShopType() const { return shopType; }
    void ShopTypeSet(Constants::ShopChallengeType setType);

    // A row without an upgrade (beyond the shop's list) shows nothing and takes no clicks.
    bool HasType() const { return shopType != Constants::ShopChallengeType::None; }
};
