#pragma once
#include <cstdint>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"

// One stage button: its four looks (normal, selected, locked, unlocking) and its unlock: a
// punch of the button, the unlock figure's "rock_2", and a shrink and grow back to the open look.
// It sits on the button's picture; the looks are taken when it wakes.
class SpriteLockChange : public engine::Component {
public:
    enum class AnimCheck : uint8_t { None = 0, UnlockStart = 1, Unlocking = 2, Zoom = 3 };

    engine::Ref<engine::Image> selectImage;
    engine::SpritePtr lockSprite, lockBackOnlySprite, selectSprite;
    engine::Ref<engine::Image> otherSpRenderer;
    engine::Ref<engine::SpriteAnimationPlayer> unlockAnim;
    // The unlock figure's drawing (hidden until an unlock).
    engine::Ref<engine::SpriteAnimationPlayer> unlockMeshrenderer;
    engine::SpritePtr baseSprite;
    engine::Vector3 size{0, 0, 0};
    AnimCheck currentAnimCheck = AnimCheck::None;

    void ChangeToNormalSprite();
    void ChangeToSelectSprite();
    void ChangeToLockSprite();
    void ChangeToLockBackOnlySprite();
    bool GetisAnimEnd() const { return currentAnimCheck == AnimCheck::None; }
    engine::Vector3 GetSize() const { return size; }

    void Awake() override;
    void FixedUpdate() override;

private:
    engine::Image* image() const;
    void ShowOther(bool show);
    engine::Vector3 formerScale_{1, 1, 1};
};
