/*
 * Shows health as a percentage and swaps the pot icon when its stage changes.
 */
#include "game/battle/board/PotHPManager.h"

#include <string>

#include "engine/tween/Tweens.h"
#include "game/common/tables/PowerUpData.h"

void PotHPManager::HPSet(int hp) {
    currentHP = hp;
    int max = maxHP > 0 ? maxHP : PowerUpData::GetMaxHP();
    if (max <= 0) max = 1;
    int percent = static_cast<int>(static_cast<double>(hp) / max * 100);
    if (percent < 0) percent = 0;
    if (hpPercent) hpPercent->text = std::to_string(percent) + "%";
    // 25 percent gives stage 2, 26 to 50 stage 1, and 51 upwards stage 0. currentStat begins at
    // -1, so the first call sets an icon even at full health.
    const int stat = percent < 26 ? 2 : percent > 50 ? 0 : 1;
    if (stat == currentStat) return;
    currentStat = stat;
    if (potPic) potPic->sprite = stat == 2 ? damage2Pot : stat == 0 ? damage0Pot : damage1Pot;
}

void PotHPManager::OpacityZero(float moveTime) {
    if (potPic) engine::Tweens::Fade(potPic.get(), 0, moveTime).SetEase(engine::Ease::Linear);
    if (hpPercent) engine::Tweens::Fade(hpPercent.get(), 0, moveTime).SetEase(engine::Ease::Linear);
    if (hpBasePic) engine::Tweens::Fade(hpBasePic.get(), 0, moveTime).SetEase(engine::Ease::Linear);
}
