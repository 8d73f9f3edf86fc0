/*
 * Makes one effect from a template, waits until its animation player is ready, plays it once and
 * reports the end. AnimationStart creates the object; repeated SelfUpdate calls then move
 * currentAnimStat from AnimPreparation through AnimPlaying to AnimEnd. OnDestroy destroys the
 * object made here.
 */
#include "game/battle/effects/EffectController.h"

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"

void EffectController::AnimationStart(const std::vector<std::string>& frames, float x, float y) {
    // A live effect blocks a second start, so the held object is not replaced and lost.
    if (frames.empty() || frames.front().empty() || mEffectAnim) return;
    AnimationList = frames;
    engine::GameObject* root = engine::GameObject::Find("Effects");
    engine::GameObject* made = engine::Instantiate(frames.front(), root ? root->transform() : nullptr);
    if (!made) return;
    made->transform()->localScale = engine::Vector3(0.01f, 0.01f, 1);
    made->transform()->SetPosition(engine::Vector3(x, y, 1));
    mEffectAnim = made;
    currentAnimStat = AnimStat::AnimPreparation;
}

void EffectController::SelfUpdate() {
    engine::GameObject* go = mEffectAnim.get();
    switch (currentAnimStat) {
        case AnimStat::AnimPreparation:
            // The object can vanish before it was ever ready; ending here keeps the wait from
            // lasting forever.
            if (!go) {
                currentAnimStat = AnimStat::AnimEnd;
                return;
            }
            if (engine::SpriteAnimationPlayer::FindReady(go)) AnimStart();
            break;
        case AnimStat::AnimPlaying:
            if (!IsAnimationPlay()) currentAnimStat = AnimStat::AnimEnd;
            break;
        default: break;
    }
}

void EffectController::AnimStart() {
    engine::GameObject* go = mEffectAnim.get();
    engine::SpriteAnimationPlayer* p = go ? engine::SpriteAnimationPlayer::FindReady(go) : nullptr;
    if (!p) return;
    p->sortingOrder = 1;
    p->Play(0, 1);
    currentAnimStat = AnimStat::AnimPlaying;
}

// A missing or unready player counts as finished, so SelfUpdate moves on to AnimEnd.
bool EffectController::IsAnimationPlay() const {
    engine::GameObject* go = mEffectAnim.get();
    engine::SpriteAnimationPlayer* p = go ? engine::SpriteAnimationPlayer::FindReady(go) : nullptr;
    return p && p->RemainingPlays() >= 0;
}

void EffectController::OnDestroy() {
    if (auto* go = mEffectAnim.get()) engine::Object::Destroy(go);
    mEffectAnim.reset();
}
