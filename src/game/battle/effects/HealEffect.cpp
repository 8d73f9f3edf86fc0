/*
 * Plays a heal clip on a glow object kept at a character's position. SetCharacter begins it and
 * ManualUpdate, called repeatedly, moves it, starts the clip if it could not start earlier, and
 * destroys the glow at the end. While isActive is false ManualUpdate does nothing.
 */
#include "game/battle/effects/HealEffect.h"

#include "engine/core/Templates.h"
#include "game/common/figures/AnimationName.h"

void HealEffect::Awake() {
    if (!currentAnim && gameObject()->transform()->childCount() > 0)
        currentAnim = gameObject()->transform()->GetChild(0)->gameObject();
}

void HealEffect::SetCharacter(engine::Transform* figure) {
    charaTransform = figure;
    engine::GameObject* glow = currentAnim.get();
    if (!glow) return;
    if (!healAnim) healAnim = engine::SpriteAnimationPlayer::Find(glow);
    if (healAnim) {
        isActive = true;
        // False here leaves the start to ManualUpdate.
        clipStarted_ = healAnim->Play(AnimationName::HEAL_EFFECT, 1);
    }
    if (figure) glow->transform()->SetPosition(figure->position());
}

void HealEffect::ManualUpdate() {
    if (!isActive) return;
    engine::Transform* figure = charaTransform.get();
    engine::GameObject* glow = currentAnim.get();
    if (!figure || !glow) {
        // The figure has gone (fallen and removed): the glow ends with it.
        if (glow) engine::Object::Destroy(glow);
        isActive = false;
        return;
    }
    glow->transform()->localPosition = figure->localPosition;
    engine::SpriteAnimationPlayer* p = healAnim.get();
    // A glow made this frame has no ready player yet: its clip starts once it is ready.
    if (p && p->isReady() && !clipStarted_) {
        clipStarted_ = p->Play(AnimationName::HEAL_EFFECT, 1);
        // The clip has only just begun, so its end is judged from the next call on.
        if (clipStarted_) return;
    }
    // An unready player keeps the glow alive; a missing one ends it.
    if (!p || (p->isReady() && !IsAnimationPlay())) {
        engine::Object::Destroy(glow);
        isActive = false;
    }
}

bool HealEffect::IsAnimationPlay() const {
    engine::SpriteAnimationPlayer* p = healAnim.get();
    return p && p->RemainingPlays() >= 0;
}
