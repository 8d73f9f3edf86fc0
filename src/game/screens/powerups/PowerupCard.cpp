/*
 * Shows one power-up on a card and handles its entry animation and its greyed look. Awake records
 * the scene's colours and the resting position, so it has to run before SetButtonVis or
 * OpendAnimation. ChangeToCard assigns the type, and CardUpdate can then be repeated whenever
 * money or level changes.
 */
#include "game/screens/powerups/PowerupCard.h"

#include "engine/tween/Tweens.h"
#include "game/common/tables/PowerUpData.h"

using engine::Color;
using engine::Tweens;

void PowerupCard::Awake() {
    if (useMP) useMPTextColor = useMP->color;
    if (powerupName) powerupNameTextColor = powerupName->color;
    button = gameObject()->GetComponent<engine::Button>();
    if (bundleObj) startPos = bundleObj->transform()->localPosition;
}

void PowerupCard::ChangeToCard(Constants::PowerupType type) {
    if (icon) icon->ChangeToIcon(type);
    currentType = type;
    CardUpdate(type);
}

void PowerupCard::CardUpdate(Constants::PowerupType type) {
    uint32_t price = PowerUpData::BuyToCost(type);
    if (powerupName) powerupName->text = PowerUpData::GetName(type);
    // A price of 0 stands for a power-up with no further level: the card gets the maxed look,
    // hides its price and no longer opens the popup when tapped.
    if (price == 0) {
        isMaxBought = true;
        if (backBase) backBase->sprite = backMax;
        if (useMP) useMP->SetEnabled(false);
        if (pLv) pLv->SetLvMax();
        return;
    }
    isMaxBought = false;
    if (backBase) backBase->sprite = backNormal;
    if (icon && icon->icon) icon->icon->color = Color::white();
    if (pLv) pLv->SetLv(PowerUpData::GetLv(type));
    if (useMP) {
        useMP->text = std::to_string(price);
        useMP->color = PowerUpData::isBuyPowerup(type) ? Color::white() : kCannotBuyColor;
        // Undoes the hiding done in the maxed case, so a card can be given another type.
        useMP->SetEnabled(true);
    }
}

// Slides the card 30 units back to its place while its parts fade in. Offset and zero alpha are
// set at once, before the delay, so the card stays unseen until its turn.
void PowerupCard::OpendAnimation(float delay) {
    if (!bundleObj) return;
    engine::Transform* t = bundleObj->transform();
    t->localPosition = startPos + engine::Vector3{30, 0, 0};
    Tweens::MoveLocal(t, startPos, 0.5f).SetEase(engine::Ease::OutCirc).SetDelay(delay);
    auto fadeIn = [delay](engine::Graphic* g) {
        if (!g) return;
        g->color.a = 0;
        Tweens::Fade(g, 1, 0.5f).SetEase(engine::Ease::OutCirc).SetDelay(delay);
    };
    fadeIn(bundleObj->GetComponent<engine::Image>());
    fadeIn(icon ? icon->icon.get() : nullptr);
    fadeIn(useMP.get());
    fadeIn(powerupName.get());
    fadeIn(pLv ? pLv->lvImage.get() : nullptr);
}

// Without a button, the tints come from a default ColorBlock.
void PowerupCard::SetButtonVis(bool isActive) {
    engine::ColorBlock colors = button ? button->colors : engine::ColorBlock{};
    Color look = isActive ? colors.normalColor : colors.disabledColor;
    if (icon && icon->icon) icon->icon->color = look;
    if (backBase) backBase->color = look;
    if (pLv && pLv->lvImage) pLv->lvImage->color = look;
    // Greying keeps the price's present colour and lowers its alpha to 0.2, but enabling restores
    // the colour saved in Awake. The red of an unaffordable price is lost then, until CardUpdate
    // sets it again.
    if (useMP) useMP->color = isActive ? useMPTextColor : Color{useMP->color.r, useMP->color.g, useMP->color.b, 0.2f};
    if (powerupName)
        powerupName->color = isActive ? powerupNameTextColor
                                      : Color{powerupNameTextColor.r, powerupNameTextColor.g, powerupNameTextColor.b, 0.2f};
}
