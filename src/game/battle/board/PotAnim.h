#pragma once
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

// The demon lord's cooking pot beside the board: three damage stages, the bubbling on each
// summon and the break at the game over.
class PotAnim : public engine::Component {
public:
    enum class Step : uint8_t { PotWait = 1, PotBreak = 2, PotAppe = 3 };
    enum class DAMAGE_FLG : uint8_t { None = 0, Damage1 = 1, Damage2 = 2 };
    enum class AnimationPattern : int { PotAppe = 0, PotAppeD1 = 1, PotAppeD2 = 2, PotBreak = 3, PotWait = 5, PotWaitD1 = 6, PotWaitD2 = 7 };
    static constexpr int BREAK_START_FRAME = 26;

    engine::Ref<engine::GameObject> anim;
    bool isOnceAnimCheck = false;
    bool isBreakAnimationOK = false;
    Step StartStep = Step::PotWait;
    Step currentStep = Step::PotWait;
    DAMAGE_FLG currentDamage = DAMAGE_FLG::None;
    bool isPotDamageFlg = false;
    // The pot's maximum health; 0 takes the power-up table's.
    int maxHP = 0;

    void SetHP(int hp);
    void AnimationChange(AnimationPattern pattern);
    bool IsAnimationPlay() const;
    void PotBreakEnd();
    void FixedUpdate() override;

private:
    engine::SpriteAnimationPlayer* Player() const;
    int MaxHP() const;
};
