/*
 * Shows health as the fill of a bar: SetStatus stores the maximum and fills the bar, and
 * SetCurrentHP needs that maximum to work out a share.
 */
#include "game/battle/effects/HPController.h"

#include "engine/core/GameObject.h"

void HPController::SetStatus(int maxHP, bool isPlayer) {
    MaxHP = maxHP;
    if (auto* bar = hpImage.get()) {
        bar->sprite = isPlayer ? hpGaugePlayer : hpGaugeEnemy;
        bar->SetFillAmount(1);
    }
}

void HPController::SetCurrentHP(int hp) {
    if (hp <= 0 || MaxHP <= 0) return;  // the bar keeps its last fill
    // Both are cast because integer division would drop the fraction: 30 of 120 gives 0.25.
    if (auto* bar = hpImage.get()) bar->SetFillAmount(static_cast<float>(hp) / static_cast<float>(MaxHP));
}

void HPController::SetEnable(bool enable) {
    for (auto* img : {hpImage.get(), hpLine.get(), hpUnder.get()})
        if (img) img->SetEnabled(enable);
}

float HPController::Fill() const { return hpImage ? hpImage->GetFillAmount() : 0.0f; }
