/*
 * Switches a button's picture, its touch and its extra image together, and steps the unlock
 * through AnimCheck. ChangeToLockBackOnlySprite enters UnlockStart, the end of the punch sets
 * Unlocking, FixedUpdate moves to Zoom when the figure's animation has run out, and the last
 * sequence callback returns to None. PopSelectArea waits for that None through GetisAnimEnd. Awake
 * has to run before a look is changed, since it takes the normal picture and the resting scale
 * from the scene.
 */
#include "game/screens/stageselect/SpriteLockChange.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "game/common/sound/SoundMain.h"

using engine::Tweens;

engine::Image* SpriteLockChange::image() const { return gameObject()->GetComponent<engine::Image>(); }

void SpriteLockChange::Awake() {
    if (engine::Image* img = image()) {
        baseSprite = img->sprite;
        engine::Vector2 s = img->rectTransform()->sizeDelta;
        size = {s.x, s.y, 0};
    }
    if (unlockMeshrenderer) unlockMeshrenderer->visible = false;
    formerScale_ = transform()->localScale;
}

void SpriteLockChange::ShowOther(bool show) {
    if (otherSpRenderer) otherSpRenderer->SetEnabled(show);
}

void SpriteLockChange::ChangeToNormalSprite() {
    if (engine::Image* img = image()) img->sprite = baseSprite;
    if (selectImage) selectImage->raycastTarget = true;
    ShowOther(true);
}

// Touch stays on, so a selected button can be tapped again.
void SpriteLockChange::ChangeToSelectSprite() {
    if (engine::Image* img = image()) img->sprite = selectSprite;
    if (selectImage) selectImage->raycastTarget = true;
    ShowOther(true);
}

void SpriteLockChange::ChangeToLockSprite() {
    if (engine::Image* img = image()) img->sprite = lockSprite;
    if (selectImage) selectImage->raycastTarget = false;
    ShowOther(false);
}

void SpriteLockChange::ChangeToLockBackOnlySprite() {
    if (engine::Image* img = image()) img->sprite = lockBackOnlySprite;
    if (selectImage) selectImage->raycastTarget = false;
    if (unlockMeshrenderer) unlockMeshrenderer->visible = true;
    ShowOther(false);
    // Set here rather than when the punch starts; otherwise GetisAnimEnd would answer true during
    // the one-second delay.
    currentAnimCheck = AnimCheck::UnlockStart;
    engine::Transform* surface = selectImage ? selectImage->transform() : transform();
    engine::Ref<SpriteLockChange> self(this);
    // One second of delay and 0.8 of punch put the start of "rock_2" about 1.8 seconds after the
    // call.
    Tweens::PunchRotation(surface, 40, 0.8f, 5, 1)
        .SetDelay(1)
        .OnStart([] {
            // The scene's sound object, found by its name as the scene gives it.
            if (engine::GameObject* go = engine::GameObject::Find("SoundManager"))
                if (auto* s = go->GetComponent<SoundMain>()) s->SEMapKaijo();
        })
        .OnComplete([self] {
            SpriteLockChange* me = self.get();
            if (!me) return;
            me->currentAnimCheck = AnimCheck::Unlocking;
            if (me->unlockAnim) me->unlockAnim->Play("rock_2", 1);
        });
}

void SpriteLockChange::FixedUpdate() {
    // A remaining count below 0 is taken as the end of the single play. Moving to Zoom at once
    // keeps the sequence from being built again on the next step.
    if (currentAnimCheck != AnimCheck::Unlocking || !unlockAnim || unlockAnim->RemainingPlays() >= 0) return;
    currentAnimCheck = AnimCheck::Zoom;
    engine::Ref<SpriteLockChange> self(this);
    engine::Transform* t = transform();
    engine::Vector3 former = formerScale_;
    // Takes about a second: 0.5 waiting, 0.2 shrinking, 0.3 growing. The open picture is put in
    // while the scale is zero, so the change is not seen.
    Tweens::NewSequence()
        .AppendInterval(0.5f)
        .Append(Tweens::Scale(t, engine::Vector3::zero(), 0.2f).SetEase(engine::Ease::Linear))
        .AppendCallback([self] {
            SpriteLockChange* me = self.get();
            if (!me) return;
            if (engine::Image* img = me->image()) img->sprite = me->baseSprite;
            if (me->unlockAnim) me->unlockAnim->gameObject()->SetActive(false);
        })
        .Append(Tweens::Scale(t, former, 0.3f).SetEase(engine::Ease::OutBack))
        .AppendCallback([self] {
            SpriteLockChange* me = self.get();
            if (!me) return;
            // The button takes touches again only from here, after it has grown back.
            me->ChangeToNormalSprite();
            me->currentAnimCheck = AnimCheck::None;
        });
}
