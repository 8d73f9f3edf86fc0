/*
 * Drives a figure's gestures as a small state machine. AnimationChange sets currentStep and plays
 * the matching clip through PlayPattern; FixedUpdate watches the clip or a timer and requests the
 * next gesture. An entrance passes through AnimationChangeWaitOK once waitFrame has run out.
 * Gestures and stepping do nothing until Player() returns a ready player.
 */
#include "game/battle/effects/MaouAnim.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/figures/AnimationName.h"

using AP = Constants::AnimationPattern;

// Looked up on each call, so null covers both a missing figure and one not ready.
engine::SpriteAnimationPlayer* MaouAnim::Player() const {
    engine::GameObject* go = anim.get();
    return go ? engine::SpriteAnimationPlayer::FindReady(go) : nullptr;
}

void MaouAnim::PlayPattern(AP pattern, int count, int endCut) {
    engine::SpriteAnimationPlayer* p = Player();
    if (!p) return;
    const std::string name = AnimationName::GetAnimationName(Constants::CharacterID::Maou, pattern);
    if (!p->HasClip(name)) {
        // The dance names a clip the figure does not have: nothing plays (said once).
        if (!loggedMissing_) {
            engine::Log::Warning("MaouAnim: the figure has no clip \"" + name + "\"; nothing plays");
            loggedMissing_ = true;
        }
        return;
    }
    p->Play(name, count, 0, endCut);
}

void MaouAnim::AnimationChange(AP pattern) {
    // A request made before the player is ready is dropped, with step and timers unchanged.
    if (!Player()) return;
    waitTime = 0;
    switch (pattern) {
        case AP::Spawn:
            // Only arms the countdown; the clip itself is played later by AnimationChangeWaitOK.
            isWaitOK = false;
            isBattleStart = true;
            waitFrame = WAIT_FRAME_APPE;
            currentStep = Step::MaouAppe;
            break;
        case AP::Damage:  // pattern 1
            currentStep = Step::MaouDance;
            PlayPattern(AP::Victory, 0, 48);
            break;
        case AP::Wait1:
            currentStep = Step::MaouWait;
            PlayPattern(AP::Wait1, 0);
            break;
        case AP::Fall:
            currentStep = Step::MaouFall;
            PlayPattern(AP::Fall, 1);
            break;
        case AP::Aseri:
            currentStep = Step::MaouAseri;
            PlayPattern(AP::Aseri, 1);
            break;
        case AP::AseriLoop:
            currentStep = Step::MaouAseriLoop;
            PlayPattern(AP::Aseri, 0);
            break;
        case AP::Victory:
            currentStep = Step::MaouVictory;
            PlayPattern(AP::Victory, 1);
            break;
        // Patterns without a case of their own leave currentStep alone, so from MaouWait the
        // timer, reset above, simply runs for another 20 seconds.
        default: PlayPattern(pattern, 0); break;
    }
}

void MaouAnim::FixedUpdate() {
    if (!Player()) return;
    // Runs once, on the first tick with a ready player, so StartStep may be set up until then.
    if (!isOnceAnimCheck) {
        isOnceAnimCheck = true;
        currentStep = StartStep;
        switch (StartStep) {
            case Step::MaouAppe: AnimationChange(AP::Spawn); break;
            case Step::MaouWait: AnimationChange(AP::Wait1); break;
            case Step::MaouFall: AnimationChange(AP::Fall); break;
            case Step::MaouAseri: AnimationChange(AP::Aseri); break;
            default: break;
        }
    }
    switch (currentStep) {
        case Step::MaouAppe:
        case Step::MaouFall:
            if (!isWaitOK) {
                // Set to 10 by Spawn, the count reaches 0 on the tenth tick, which also starts the
                // clip.
                if (waitFrame > 0) --waitFrame;
                if (waitFrame <= 0) AnimationChangeWaitOK();
            } else if (currentStep == Step::MaouAppe) {
                if (!IsAnimationPlay()) AnimationChange(AP::Wait1);
            } else if (!IsAnimationPlay()) {
                isMaouFallEnd = true;
            }
            break;
        case Step::MaouAseri:
            if (!IsAnimationPlay()) AnimationChange(AP::Wait1);
            break;
        case Step::MaouWait:
            if (isBattleStart) {
                // Only reached after a Spawn request; a figure that starts in MaouWait without one
                // does not time a dance.
                waitTime += engine::Time::deltaTime;
                if (waitTime > WAIT_TO_DANCE_TIME) AnimationChange(AP::Dance);
            }
            break;
        default: break;
    }
}

void MaouAnim::AnimationChangeWaitOK() {
    isWaitOK = true;
    if (currentStep == Step::MaouAppe) PlayPattern(AP::Spawn, 1);
    else if (currentStep == Step::MaouFall) PlayPattern(AP::Fall, 1);
}

bool MaouAnim::IsAnimationPlay() const {
    engine::SpriteAnimationPlayer* p = Player();
    return p && p->RemainingPlays() >= 0;
}

void MaouAnim::LayerChange(int order) {
    if (engine::GameObject* go = anim.get())
        if (auto* p = engine::SpriteAnimationPlayer::Find(go)) p->sortingOrder = order;
}

// Shares waitFrame with the FixedUpdate countdown, so each call also shortens that one; from 3,
// the third call returns true.
bool MaouAnim::TimeChecker() {
    if (waitFrame > 0) --waitFrame;
    return waitFrame <= 0;
}
