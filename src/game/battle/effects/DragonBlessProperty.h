#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

// One flame of the Dragon's breath.
class DragonBlessProperty : public engine::Component {
public:
    enum class Stat : uint8_t { None = 0, Spawned = 1, Moving = 2 };

    float StartPosY = 0;
    float StartSize = 1;
    float ToPosY = 0;
    float ToSize = 1;
    engine::Ref<engine::SpriteRenderer> spRender;
    engine::SpritePtr blueFire;
    uint8_t spawnedWaitCnt = 0;
    Stat currentStat = Stat::None;

    void Awake() override;
    // Shown at its start height and size, waiting one step.
    void BlessSpawn();
    void Hide();
    bool IsShown() const;
    void SelfUpdate();
    engine::SpriteRenderer* GetSpriteRender() const { return spRender.get(); }
};
