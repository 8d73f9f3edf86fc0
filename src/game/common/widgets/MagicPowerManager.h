#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/common/sound/SoundMain.h"

// The magic-power counter: prints an amount and counts changes to it up or down linearly
// over one second of fixed steps. On the map it brings in the last battle's gain, after a
// wait of one second or when the caller releases it.
class MagicPowerManager : public engine::Component {
public:
    engine::Ref<engine::Text> magicPowerText;
    bool isAnimation = false;
    bool isMinus = false;
    uint32_t currentMP = 0;
    int32_t differenceMP = 0;
    float checkTime = 0;
    static constexpr float ANIM_TIME = 1;
    float waitTime = 0;
    bool isAnimWait = false;
    engine::Ref<SoundMain> soundM;

    void SetMP(uint32_t amount);
    void SetMP(int64_t amount);
    void LoadShojiMP(bool isWait);
    void AnimWaitToPlay();
    void GetMagicPower(uint32_t gain);
    void UseMagicPower(uint32_t spent);
    void SetMPForced();

    void FixedUpdate() override;

private:
    void StartCount(uint32_t difference, bool minus, float wait);
    void MoneySound();
};
