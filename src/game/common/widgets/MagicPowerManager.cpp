/*
 * currentMP holds the final amount while the text catches up with it. StartCount sets up a count,
 * and FixedUpdate shrinks the remaining difference until the text equals currentMP.
 * Main::prevGotMP carries a pending gain, which is zeroed once its count starts.
 */
#include "game/common/widgets/MagicPowerManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

namespace {

// The amounts of the game stay far below these limits; saturating keeps a corrupt amount from
// wrapping round to a huge or negative number on screen.
uint32_t SubClamped(uint32_t a, uint32_t b) { return a > b ? a - b : 0; }
uint32_t AddClamped(uint32_t a, uint32_t b) {
    // Compares b with the room left above a, because a + b could wrap before it was tested.
    return b > std::numeric_limits<uint32_t>::max() - a ? std::numeric_limits<uint32_t>::max() : a + b;
}
int32_t ToDifference(uint32_t v) {
    return static_cast<int32_t>(std::min<uint32_t>(v, static_cast<uint32_t>(std::numeric_limits<int32_t>::max())));
}

}  // namespace

void MagicPowerManager::SetMP(uint32_t amount) {
    if (magicPowerText) magicPowerText->SetText(std::to_string(amount));
}

void MagicPowerManager::SetMP(int64_t amount) {
    if (magicPowerText) magicPowerText->SetText(std::to_string(amount));
}

// A count already running is replaced, along with whatever remained of its difference and wait.
void MagicPowerManager::StartCount(uint32_t difference, bool minus, float wait) {
    differenceMP = ToDifference(difference);
    checkTime = 0;
    waitTime = wait;
    isAnimation = true;
    isMinus = minus;
}

void MagicPowerManager::MoneySound() {
    if (soundM) soundM->SEUI_MoneyGet();
}

void MagicPowerManager::LoadShojiMP(bool isWait) {
    currentMP = SaveDataManager::CurrentMoney();
    uint32_t gain = Main::prevGotMP;
    if (gain == 0) {
        SetMP(currentMP);
        return;
    }
    isAnimWait = isWait;
    // Shows the amount before the gain: 500 with a gain of 120 prints 380.
    SetMP(SubClamped(currentMP, gain));
    // The gain stays in Main::prevGotMP for AnimWaitToPlay to collect.
    if (isWait) return;
    Main::prevGotMP = 0;
    StartCount(gain, false, 1);
}

void MagicPowerManager::AnimWaitToPlay() {
    if (!isAnimWait) return;
    uint32_t gain = Main::prevGotMP;
    SetMP(SubClamped(currentMP, gain));
    Main::prevGotMP = 0;
    StartCount(gain, false, 0);
    currentMP = SaveDataManager::CurrentMoney();
    MoneySound();
}

void MagicPowerManager::GetMagicPower(uint32_t gain) {
    StartCount(gain, false, 0);
    currentMP = AddClamped(currentMP, gain);
}

void MagicPowerManager::UseMagicPower(uint32_t spent) {
    StartCount(spent, true, 0);
    currentMP = SubClamped(currentMP, spent);
}

void MagicPowerManager::SetMPForced() {
    // Stopping the count first keeps the next fixed step from overwriting the stored amount.
    isAnimation = false;
    waitTime = 0;
    currentMP = SaveDataManager::CurrentMoney();
    SetMP(currentMP);
}

void MagicPowerManager::FixedUpdate() {
    if (!isAnimation) return;
    float dt = engine::Time::deltaTime;
    if (waitTime > 0) {
        waitTime -= dt;
        // The sound marks the end of the wait; counting begins on the following step.
        if (waitTime <= 0) MoneySound();
        return;
    }
    checkTime += dt;
    if (checkTime >= ANIM_TIME) {
        checkTime = ANIM_TIME;
        isAnimation = false;
        // The last step prints currentMP itself, so no interpolation rounding is left on screen.
        SetMP(currentMP);
        return;
    }
    // 1 - checkTime is the share left because ANIM_TIME is 1. A quarter second into a gain of 200
    // that ends at 1000, rest is 150 and the text shows 850; spending adds rest instead.
    auto rest = static_cast<int64_t>((1 - checkTime) * static_cast<float>(differenceMP));
    int64_t shown = isMinus ? static_cast<int64_t>(currentMP) + rest : static_cast<int64_t>(currentMP) - rest;
    SetMP(static_cast<uint32_t>(std::clamp<int64_t>(shown, 0, std::numeric_limits<uint32_t>::max())));
}
