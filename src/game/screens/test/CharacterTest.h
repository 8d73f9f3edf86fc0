#pragma once
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"

// The developers' colour test for a figure: the added colour of the linked sprite animation
// root follows the blend kind and colour set here, reapplied on the fixed step after a change.
class CharacterTest : public engine::Component {
public:
    engine::Ref<engine::SpriteAnimationPlayer> scriptRoot;
    engine::ColorBlend setBlend = engine::ColorBlend::Normal;
    engine::ColorBlend prevBlend = engine::ColorBlend::Normal;
    engine::Color setColor = engine::Color::clear();
    engine::Color prevColor = engine::Color::clear();

    void Start() override;
    void FixedUpdate() override;

private:
    void Apply();
};
