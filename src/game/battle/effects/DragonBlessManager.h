#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class DragonBlessProperty;
class EndBlessMove;

// The Dragon's fire breath: nine flames shown one per step from step 20, then the end flame
// from step 59. Reset at each Dragon attack and stepped by the Dragon's character.
class DragonBlessManager : public engine::Component {
public:
    static constexpr uint8_t BLESS_MAX = 9;
    static constexpr uint8_t FRAME_START = 20;
    static constexpr uint8_t FRAME_FIRE_OUT = 59;

    uint8_t currentBlessMax = 9;
    uint8_t blessCnt = 0;
    std::vector<engine::Ref<DragonBlessProperty>> bless;
    engine::Ref<EndBlessMove> endBlessMove;
    uint8_t frameCounter = 0;
    bool isBlessStart = false;

    void Awake() override;
    void BlessReset();
    void SelfUpdate();
    void RangeSet(float range);
    void SetLayer(int order);
    void BlueFireSet();
    void OpacityZeroTween(float time);
    void BlessEndForceVisOut();
    // Flames shown now (for tests and the picture).
    int ShownCount() const;
    // The flame count for a breath range.
    static uint8_t FlamesForRange(float range);

private:
    void BlessSpawn();
    bool blue_ = false;
};
