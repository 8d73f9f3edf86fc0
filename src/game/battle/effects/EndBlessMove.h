#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

// The flame at the end of the Dragon's breath, drifting along a fixed path.
class EndBlessMove : public engine::Component {
public:
    std::vector<engine::Vector2> moveDistances{{0, 0},         {0.313f, 0.109f}, {0.632f, 0.211f}, {0.937f, 0.309f},
                                               {1.548f, 0.617f}, {1.596f, 0.755f}, {1.633f, 0.898f}, {1.676f, 1.047f}};
    engine::SpritePtr endBless1, endBless2, endBlueBless1, endBlueBless2;
    uint8_t spriteNo = 1;
    engine::Ref<engine::SpriteRenderer> spRenderer;
    bool isBlueFire = false;
    engine::Vector3 startPos;
    engine::Vector3 spawnPos;

    void Awake() override;
    // Spawn point = start + x; hidden.
    void Spawn(float x);
    void SetVis();
    void SetVisout();
    // Placed at path point `index` (0-7) with sprite 1 for the first four, sprite 2 after.
    void MoveTo(int index);
    void SetSprite(uint8_t no);
    engine::SpriteRenderer* GetSpRender() const { return spRenderer.get(); }
};
