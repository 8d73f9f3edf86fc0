/*
 * Declares one skill performance as a state machine whose working state sits in public fields.
 * SkillStart() and EnemySkillStart() are the entries for the two sides, SelfUpdate() is the
 * repeated step, and the private update methods split the work by skill. ActioningFlgOn() and
 * ActionEnd() switch the flag that GetisActioning() reports. The enemy side is judged differently:
 * isEnemyBusy() looks at isSkillEnemy and currentAnim, so the two answers can differ at the same
 * moment.
 */
#pragma once
#include <array>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"

// A forward declaration is enough for the pointer parameter and the Ref below; code that calls
// into the controller needs its full header.
class CharacterController;

// A skill performer: a plain object the director makes for each side and steps once per fixed
// step. It plays the skill's figure and effects and raises a hit (skillDamage > 0) at the right
// moments; the director applies each hit and clears it.
class SkillAction {
public:
    using AP = Constants::AnimationPattern;
    using ST = Constants::SkillType;

    static constexpr int SLASH_LENGTH_NORMAL = 3;
    static constexpr int SLASH_LENGTH_CHALLENGE = 4;
    static constexpr int MAGIC_LENGTH_PLAYER_NORMAL = 6;
    static constexpr int MAGIC_LENGTH_PLAYER_CHALLENGE_Lv2 = 8;
    static constexpr int MAGIC_LENGTH_PLAYER_CHALLENGE_Lv3 = 12;
    static constexpr int MAGIC_LENGTH_ENEMY = 3;
    static constexpr int QUEEN_MAX_ATTACK = 1;
    static constexpr float SKILL_RANGE_BRAVE = 1.2f;
    static constexpr float SKILL_RANGE_WIZARD = 2.4f;
    static constexpr float SKILL_RANGE_FIGHTER = 1.0f;
    static constexpr float SKILL_RANGE_QUEEN = 1.5f;
    static constexpr float SKILL_START_POSX_CORRECT_MAGIC = 4;
    static constexpr float SKILL_START_POSY_MAGIC = 8.5f;

    engine::Ref<CharaAnmations> charaAnim;
    engine::Ref<SoundMain> soundM;
    float playerGoalX = 0;
    ST sType = ST::None;
    Constants::CharacterID cid = Constants::CharacterID::None;
    // AP::None means that no animation phase is running. isEnemyBusy() relies on this, so an enemy
    // skill that left another value here would keep its hero waiting.
    AP currentAnim = AP::None;
    bool isReCheck = false;
    float fieldGroundY = 3;
    float fieldGroundTopY = 2.7f;
    engine::Ref<engine::GameObject> animCharacter;
    // These two starting lengths equal SLASH_LENGTH_NORMAL and MAGIC_LENGTH_PLAYER_NORMAL but are
    // written as literals, so a change to the constants does not reach them.
    int slashLength = 3;
    int magicLength = 6;
    std::vector<engine::Ref<engine::GameObject>> braveSlashEffect;
    std::vector<engine::Ref<engine::GameObject>> wizardMagicEffects;
    int maxAtkCnt = 0;
    int currentAtkCnt = 0;
    bool isActioning = false;
    bool isActionEnd = false;
    bool isEffectPlaying = false;
    int skillEffectCnt = 0;
    float skillDistanceBrave = 2;
    int skillEffectStartFrameBrave = 57;
    int skillEffectStartFrameWizard = 42;
    int skillEffectMagicCnt = 0;
    int skillEffectFrameMagic = 5;
    int skillEffectStartFrameQueen = 41;
    int skillQueenSoundTiming = 45;
    float skillRangeDistance = 1.2f;
    float groundTouchMagicPosX = 0;
    bool isCameraMove_PlayerSkill = false;
    bool isCameraMoveBack_PlayerSkill = false;
    int skillDamage = 0;
    int skillDamageCnt = 0;
    float targetPosX = 0;
    engine::Ref<engine::SpriteAnimationPlayer> animRoot;
    float SetAlpha = 1;
    int waitCnt = 0;
    bool isSkillEnemy = false;
    bool isPlayer = true;
    bool isReverseWalkFlg = false;
    engine::Ref<CharacterController> enemyCC;
    // The extra slot makes SKILL_TYPE_MAX itself a valid index: a maximum of 6 would give 7
    // entries, 0 to 6. All start at 0.
    std::array<int, Constants::SKILL_TYPE_MAX + 1> skillDamages{};

    SkillAction(CharaAnmations* anim, SoundMain* sound, float goalX);

    void InitEffect(ST type, bool isPlayerSide);
    void SkillStart(ST type, float firstEnemyX, float targetX);
    void EnemySkillStart(ST type, float enemyX, CharacterController* enemy, bool isInit);
    void CommonInit(ST type, float targetX);
    // One fixed step.
    void SelfUpdate();
    void ActioningFlgOn() { isActioning = true; }
    // Clears both progress flags together, so a finished state cannot carry over into the next
    // action. The figure, currentAnim and the pending damage are left as they are.
    void ActionEnd() {
        isActioning = false;
        isActionEnd = false;
    }
    // The battle's end: the figure leaves.
    void isForcedEnd();
    // Not const, unlike the getters below, so it cannot be called through a const SkillAction.
    int GetSkillDamage();

    ST GetSkillType() const { return sType; }
    bool GetisActioning() const { return isActioning; }
    bool GetisActionEnd() const { return isActionEnd; }
    float GetSkillRange() const;
    float GetTaretPosX() const;
    int GetBlowType() const;
    float GetFieldGoundY() const { return fieldGroundY; }
    engine::GameObject* GetAnimCharacter() const { return animCharacter.get(); }
    bool isEffectNeed() const { return sType == ST::Brave || sType == ST::Wizard; }
    // An enemy skill is running (its hero waits for it).
    bool isEnemyBusy() const { return isSkillEnemy && currentAnim != AP::None; }
    // Forgets the figure, which the director has handed to a summoned ally.
    void ReleaseFigure() {
        // Both references have to go together: the animation player is held separately, and
        // keeping it would leave this object a way to drive a figure that now belongs to the ally.
        animCharacter.reset();
        animRoot.reset();
    }

private:
    bool AnimChange(AP pattern);
    bool Ended() const;
    void DeleteAnimations();
    void EffectStart(int number);
    void EndMagic(int number, float x);
    void EnemyEnd();
    void UpdateSpecialBrave();
    void UpdateAttackWizard();
    void UpdateAttackQueen();
    void UpdateAttackHealer();
    void TurnAndLeave();
    engine::GameObject* MakeFigure(Constants::CharacterID id, engine::Transform* parent) const;
    Constants::CharacterID CidOf(ST type) const;
    // Static because it judges one effect by its reference alone; entries of braveSlashEffect and
    // wizardMagicEffects have the same type and both fit.
    static bool EffectPlaying(const engine::Ref<engine::GameObject>& effect);

    bool queenHitDone_ = false;
    std::vector<float> slashBaseY_;
};
