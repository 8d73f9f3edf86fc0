/*
 * Holds the state for a figure that changes gesture by step, tick count and elapsed time.
 * AnimationChange and FixedUpdate share currentStep, the wait counters and the flags; StartStep is
 * read once, when the figure is first ready.
 */
#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "game/common/state/Constants.h"

// The demon lord's figure beside the pot; the board requests its gestures.
class MaouAnim : public engine::Component {
public:
    // Tells FixedUpdate what to watch for; steps it has no case for simply hold.
    enum class Step : int {
        MaouAppe = 1,
        MaouWait = 2,
        MaouFall = 3,
        MaouAseri = 4,
        MaouAseriLoop = 5,
        MaouVictory = 6,
        MaouMachibouke = 7,
        MaouStudy = 8,
        MaouDance = 9,
    };
    static constexpr int WAIT_FRAME_APPE = 10;
    static constexpr int WAIT_FRAME_FALL = 32;
    static constexpr float WAIT_TO_DANCE_TIME = 20;

    engine::Ref<engine::GameObject> anim;
    bool isOnceAnimCheck = false;
    bool isMaouFallEnd = false;
    // Counted down in calls, unlike waitTime, which adds up seconds.
    int waitFrame = 0;
    float waitTime = 0;
    bool isWaitOK = false;
    // Set by Spawn; without it waitTime does not advance.
    bool isBattleStart = false;
    Step StartStep = Step::MaouWait;
    Step currentStep = Step::MaouWait;

    void AnimationChange(Constants::AnimationPattern pattern);
    void FixedUpdate() override;
    void AnimationChangeWaitOK();
    bool IsAnimationPlay() const;
    void LayerChange(int order);
    bool TimeChecker();

private:
    engine::SpriteAnimationPlayer* Player() const;
    void PlayPattern(Constants::AnimationPattern pattern, int count, int endCut = 0);
    bool loggedMissing_ = false;
};
