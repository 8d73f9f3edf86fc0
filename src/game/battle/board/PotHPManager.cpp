#include "game/battle/board/PotHPManager.h"

#include <string>

#include "engine/tween/Tweens.h"

void PotHPManager::HPSet(int hp) {
    currentHP = hp;
    const int max = maxHP > 0 ? maxHP : 1;
    int percent = static_cast<int>(static_cast<double>(hp) / max * 100);
    if (percent < 0) percent = 0;
    if (hpText) hpText->text = std::to_string(percent) + "%";
}

void PotHPManager::OpacityZero(float moveTime) {
    if (hpText) engine::Tweens::Fade(hpText.get(), 0, moveTime).SetEase(engine::Ease::Linear);
}
