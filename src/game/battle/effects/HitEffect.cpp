/*
 * Keeps a small set of spark objects on a figure and plays them in turn. EffectSpawns makes them,
 * SelfUpdate hides each one once its player is ready, and AnimationStart shows and plays the next.
 * animEffect and isPlayings share one index per spark. onBusy fires when there is work, so a
 * caller can stop stepping SelfUpdate while isBusy is false.
 */
#include "game/battle/effects/HitEffect.h"

#include <algorithm>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Templates.h"

using engine::SpriteAnimationPlayer;

void HitEffect::EffectSpawns(const Status* status, engine::GameObject* parentFigure, bool isPlayer) {
    if (!parentFigure) return;
    engine::Vector2 at{0, 0};
    if (status && !status->HitEffectPoss.empty()) at = status->HitEffectPoss.front();
    animEffect.clear();
    for (int i = 0; i < effectLength; ++i) {
        engine::GameObject* spark = engine::Instantiate(AnimationBase, parentFigure->transform());
        // Stored even when null, so that slot numbers keep matching isPlayings and effectTypes.
        animEffect.emplace_back(spark);
        if (!spark) continue;
        engine::Transform* t = spark->transform();
        t->localPosition = engine::Vector3(at.x, at.y, 0);
        if (!isPlayer) t->localScale.x = -t->localScale.x;
        effectTypes[static_cast<size_t>(i)] = EffectType::Small;
        isPlayings[static_cast<size_t>(i)] = false;
    }
    isInitCheck = true;
    if (onBusy) onBusy();
}

void HitEffect::SelfUpdate() {
    if (isInitCheck) {
        // Counted afresh on each call, so one slow spark keeps the whole set in its check.
        int ready = 0;
        for (auto& e : animEffect) {
            engine::GameObject* go = e.get();
            if (!go) {
                ++ready;  // a spark that could not be made never becomes ready
                continue;
            }
            if (SpriteAnimationPlayer::FindReady(go)) {
                go->SetActive(false);
                ++ready;
            }
        }
        if (ready >= static_cast<int>(animEffect.size())) isInitCheck = false;
    }
    // IsAnimationPlay for each playing spark, without its checks of the index.
    const size_t n = std::min(animEffect.size(), isPlayings.size());
    for (size_t i = 0; i < n; ++i) {
        if (!isPlayings[i]) continue;
        engine::GameObject* go = animEffect[i].get();
        SpriteAnimationPlayer* p = go ? SpriteAnimationPlayer::FindReady(go) : nullptr;
        // A spark whose object or player is gone is cleared too, otherwise isBusy would stay true.
        if (!p || p->RemainingPlays() < 0) isPlayings[i] = false;
    }
}

void HitEffect::AnimationStart() {
    if (animEffect.empty()) return;
    const size_t i = static_cast<size_t>(currentEffectCnt) % animEffect.size();
    engine::GameObject* go = animEffect[i].get();
    if (!go) return;
    go->SetActive(true);
    SpriteAnimationPlayer* p = SpriteAnimationPlayer::FindReady(go);
    // The counter has not moved yet, so the next call tries this same spark.
    if (!p) return;
    isPlayings[i] = true;
    if (onBusy) onBusy();
    // Runs 0, 1, 2, 0; a fourth hit reuses the first spark even if it is still playing.
    currentEffectCnt = (currentEffectCnt + 1) % effectLength;
    p->sortingOrder = 10;
    p->Play("hit_new", 1);
}

bool HitEffect::isBusy() const {
    if (isInitCheck) return true;
    const size_t n = std::min(animEffect.size(), isPlayings.size());
    for (size_t i = 0; i < n; ++i)
        if (isPlayings[i]) return true;
    return false;
}

bool HitEffect::IsAnimationPlay(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= animEffect.size()) return false;
    engine::GameObject* go = animEffect[static_cast<size_t>(index)].get();
    if (!go) return false;
    SpriteAnimationPlayer* p = SpriteAnimationPlayer::FindReady(go);
    return p && p->RemainingPlays() >= 0;
}
