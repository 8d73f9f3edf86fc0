#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/world/SpriteRenderer.h"

// The challenge coin popping out of a fallen hero; pooled by the director.
class DropItemAnim : public engine::Component {
public:
    engine::Ref<engine::SpriteRenderer> moveObj;
    bool isVis = false;

    void SetDropAnim(float seconds);
    bool isVisOut() const { return !isVis; }
};
