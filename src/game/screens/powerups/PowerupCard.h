/*
 * Declares the card of the power-up grid, which keeps its own look and passes taps on as a flag.
 * OnCardTap only raises isOpenPop; PowerupManager polls it, clears it and opens the details, so
 * the card needs no link to the manager.
 */
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/screens/powerups/IconPowerup.h"
#include "game/screens/powerups/PowerupLv.h"

// One card of the power-up grid: icon, name, level and price of the next level.
class PowerupCard : public engine::Component {
public:
    engine::Ref<IconPowerup> icon;
    engine::Ref<engine::Text> useMP;
    engine::Ref<engine::Text> powerupName;
    // The part that slides in; the card's own transform stays at its grid place, which the
    // manager's hit test uses.
    engine::Ref<engine::GameObject> bundleObj;
    engine::Ref<ButtonAnimation> buttonAnim;
    engine::Ref<engine::Image> backBase;
    engine::SpritePtr backNormal, backMax;
    engine::Ref<PowerupLv> pLv;
    // Colours found in the scene at Awake, put back when the card is enabled again.
    engine::Color useMPTextColor = engine::Color::white();
    engine::Color powerupNameTextColor = engine::Color::white();
    Constants::PowerupType currentType = Constants::PowerupType::None;
    bool isOpenPop = false;
    // Set by CardUpdate when the price is 0; it keeps OnCardTap from asking for the popup.
    bool isMaxBought = false;
    engine::Ref<engine::Button> button;
    engine::Vector3 startPos{0, 0, 0};

    // Shared with PowerUpSelected, so an unaffordable price has the same red in both places.
    static inline const engine::Color kCannotBuyColor{0.69f, 0.25f, 0.25f, 1};

    void ChangeToCard(Constants::PowerupType type);
    void CardUpdate(Constants::PowerupType type);
    // Refreshes price, level and colours without changing the type.
    void UpdateToCard() { CardUpdate(currentType); }
    void OpendAnimation(float delay);
    void SetButtonVis(bool isActive);
    // Bound to the card's button.
    void OnCardTap() { isOpenPop = !isMaxBought; }
    void OnPushInButton() {
        if (buttonAnim) buttonAnim->PushButton();
    }
    void OnPushOutButton() {
        if (buttonAnim) buttonAnim->OutButton();
    }
    std::string GetPowerupName() const { return powerupName ? powerupName->text : std::string(); }
    Constants::PowerupType GetCurrentType() const { return currentType; }

    void Awake() override;
};
