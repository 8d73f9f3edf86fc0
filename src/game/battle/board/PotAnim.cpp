/*
 * Drives the pot's sprite animation from its damage stage and current step. SetHP turns health
 * into a stage, AnimationChange plays the pattern for that stage, and FixedUpdate plays the start
 * step once the player is ready, then moves a finished PotAppe on to the idle. A break holds a
 * still frame while the pot shakes, and PotBreakEnd then lets it run.
 */
#include "game/battle/board/PotAnim.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/common/tables/PowerUpData.h"

engine::SpriteAnimationPlayer* PotAnim::Player() const {
    return anim ? engine::SpriteAnimationPlayer::FindReady(anim.get()) : nullptr;
}

int PotAnim::MaxHP() const {
    const int max = maxHP > 0 ? maxHP : PowerUpData::GetMaxHP();
    return max > 0 ? max : 1;
}

void PotAnim::SetHP(int hp) {
    // The cast drops the fraction, so 2 of 3 health gives 66 and stage Damage1, while 67 would
    // still be None.
    const int percent = static_cast<int>(static_cast<double>(hp) / MaxHP() * 100);
    const DAMAGE_FLG stage = percent < 34 ? DAMAGE_FLG::Damage2 : percent < 67 ? DAMAGE_FLG::Damage1 : DAMAGE_FLG::None;
    if (stage == currentDamage) return;
    currentDamage = stage;
    isPotDamageFlg = true;
    // Only the idle restarts at once; a PotAppe in progress finishes first, and the idle after it
    // picks up the new stage.
    if (currentStep == Step::PotWait) AnimationChange(AnimationPattern::PotWait);
}

void PotAnim::AnimationChange(AnimationPattern pattern) {
    engine::SpriteAnimationPlayer* player = Player();
    if (!player) return;
    const int stage = static_cast<int>(currentDamage);
    switch (pattern) {
    case AnimationPattern::PotAppe:
    case AnimationPattern::PotAppeD1:
    case AnimationPattern::PotAppeD2:
        currentStep = Step::PotAppe;
        // currentDamage picks the variant, not the pattern passed in: PotWait 5 plus Damage2 gives
        // 7, PotWaitD2.
        player->Play(static_cast<int>(AnimationPattern::PotAppe) + stage, 1);
        break;
    case AnimationPattern::PotWait:
    case AnimationPattern::PotWaitD1:
    case AnimationPattern::PotWaitD2:
        currentStep = Step::PotWait;
        player->Play(static_cast<int>(AnimationPattern::PotWait) + stage, 0);
        break;
    case AnimationPattern::PotBreak: {
        currentStep = Step::PotBreak;
        player->Play(static_cast<int>(AnimationPattern::PotBreak), 1, BREAK_START_FRAME);
        player->Pause(true);
        isBreakAnimationOK = false;
        engine::Ref<PotAnim> self = this;
        engine::Tweens::ShakePosition(anim->transform(), 1.5f, {4, 0, 0}, 30, 20, false)
            .LinkTo(anim.get())
            .OnComplete([self] {
                if (self) self->PotBreakEnd();
            });
        break;
    }
    }
}

void PotAnim::PotBreakEnd() {
    if (engine::SpriteAnimationPlayer* player = Player()) {
        player->Pause(false);
        player->Play(static_cast<int>(AnimationPattern::PotBreak), 1, BREAK_START_FRAME);
    }
    isBreakAnimationOK = true;
}

bool PotAnim::IsAnimationPlay() const {
    engine::SpriteAnimationPlayer* player = Player();
    return player && player->RemainingPlays() >= 0;
}

void PotAnim::FixedUpdate() {
    engine::SpriteAnimationPlayer* player = Player();
    if (!player) return;
    // The flag is set only after a player was found, so earlier steps simply try again.
    if (!isOnceAnimCheck) {
        isOnceAnimCheck = true;
        currentStep = StartStep;
        switch (StartStep) {
        case Step::PotWait: AnimationChange(AnimationPattern::PotWait); break;
        case Step::PotBreak: AnimationChange(AnimationPattern::PotBreak); break;
        case Step::PotAppe: AnimationChange(AnimationPattern::PotAppe); break;
        }
        return;
    }
    if (currentStep == Step::PotAppe && player->RemainingPlays() < 0) AnimationChange(AnimationPattern::PotWait);
}
