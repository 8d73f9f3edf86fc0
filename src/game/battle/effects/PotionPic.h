/*
 * Holds one renderer and three sprites, of which setPot shows one at a time.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"

// The flask a Chemist throws, by rank.
class PotionPic : public engine::Component {
public:
    // Must be set, or each call is ignored.
    engine::Ref<engine::SpriteRenderer> basePot;
    engine::SpritePtr potion1, potion2, potion3;

    void setPot(int rank);
    void PotVis(bool visible);
    void ChangeLayer(int order);
};
