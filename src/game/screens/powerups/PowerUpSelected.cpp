/*
 * Fills and opens the detail popup for one power-up and answers its buy button. An affordable
 * purchase is only flagged in isBought and the popup hidden; PowerupManager sees the flag in its
 * FixedUpdate and does the paying. A refused one shakes the popup instead.
 */
#include "game/screens/powerups/PowerUpSelected.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/tables/PowerUpData.h"
#include "game/screens/powerups/PowerupCard.h"

using engine::Tweens;

void PowerUpSelected::OpenPop(Constants::PowerupType pt) {
    if (soundM) soundM->SEUI_PopOpen();
    selectPowerup = pt;
    gameObject()->SetActive(true);
    if (powIcon) powIcon->ChangeToIcon(pt);
    if (powerupName) powerupName->text = PowerUpData::GetName(pt);
    if (powerupDescription) powerupDescription->text = PowerUpData::GetDescription(pt);
    if (pLv) pLv->SetLv(PowerUpData::GetLv(pt));
    // Decided once at opening and reused by OnBuy; PowerupManager compares money and price again
    // before it takes anything.
    isCanBuy = PowerUpData::isBuyPowerup(pt);
    if (powerupUseGold) {
        powerupUseGold->text = std::to_string(PowerUpData::BuyToCost(pt));
        powerupUseGold->color = isCanBuy ? engine::Color::white() : PowerupCard::kCannotBuyColor;
    }
    if (popAnim) {
        popAnim->TextColorReset();
        popAnim->OpenPopAnimation();
    }
}

void PowerUpSelected::OnBuy() {
    if (isCanBuy) {
        if (soundM) soundM->SEUI_StoreBuy();
        isBought = true;
        gameObject()->SetActive(false);
        return;
    }
    engine::Transform* t = transform();
    // The resting place is saved only at the first refusal. Reading it on each tap could pick up a
    // position from the middle of a shake, and the popup would drift.
    if (!isMovePosSave) {
        initPos = t->localPosition;
        isMovePosSave = true;
    }
    t->localPosition = initPos;
    // Ends a shake still running before the new one starts, so two never move the popup at once.
    Tweens::CompleteByTarget(t);
    Tweens::KillByTarget(t);
    if (soundM) soundM->SECantBuy();
    engine::Ref<engine::Transform> ref(t);
    engine::Vector3 rest = initPos;
    Tweens::ShakePosition(t, 1, {15, 15, 0}, 10, 90, true).SetId(kCannotBuyTween).OnComplete([ref, rest] {
        if (ref) ref->localPosition = rest;
    });
}

void PowerUpSelected::OnClosePop(bool isSound) {
    if (isSound && soundM) soundM->SEUI_PopClose();
    if (popAnim) popAnim->ClosePopAnimation();
}
