#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/anim/SpriteAnimationPlayer.h"

// The heal glow over a character, following its figure. It ends when its clip has played, or
// as soon as the figure it follows is gone.
class HealEffect : public engine::Component {
public:
    engine::Ref<engine::Transform> charaTransform;
    engine::Ref<engine::GameObject> currentAnim;
    engine::Ref<engine::SpriteAnimationPlayer> healAnim;
    bool isActive = false;

    void Awake() override;
    void SetCharacter(engine::Transform* figure);
    void ManualUpdate();
    bool IsAnimationPlay() const;
    bool GetisActive() const { return isActive; }
    void ForceNonActive() { isActive = false; }

private:
    bool clipStarted_ = false;
};
