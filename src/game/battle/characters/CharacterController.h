#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "game/battle/characters/CommentaryQueue.h"
#include "game/battle/characters/FieldFrame.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/Status.h"

namespace engine {
class SpriteAnimationPlayer;
}
class ArcherArrowManager;
class DamageAnim;
class DragonBlessManager;
class HitEffect;
class HPController;

// One fighting figure of the battlefield: a monster from the board, an ally a party skill
// leaves, or a hero of a wave. The battle director makes it as a plain object (never attached
// to a scene object), owns it in its list, and calls SelfUpdate() once per fixed step in list order.
// The character owns its figure, gauge and hit sparks and destroys the figure in OnDestroy().
//
// What the director provides (and reads back):
// - before SetStatus: setID, charaID, AnimationList, option1, HPGauge, canvasRect, PosChange and
//   setKnockbackMax; after it: dAnim (the shared number pool), goalTrans and, for a monster,
//   fieldPlayerMoveYChangePosX (the heroes' goal's world x); fieldFrame, the director's frame
//   of the field, against which the figure's and the gauge's world places are remembered;
// - the target lists: it appends a target to enemyMonster and its charaID to enemyIDs, then
//   calls AnimationToAttack();
// - the requests it carries out and clears: isSoundOn/soundType/hitSoundToAttackEnemyID,
//   isCreateTrap/EnemyPos (CreeatedTrap()), directAttack (the pot), isOnceCheckDead, isDead and,
//   for heroes with a special move, GetIsSkillUse() followed by SkillUsed();
// - the commentary queue (CommentaryQueue) bound to its commentary manager.
// Every link to another character, figure, gauge or transform is a weak handle: a target that
// reads empty has fallen and is dropped.
class CharacterController : public engine::Component {
public:
    using CID = Constants::CharacterID;
    using AP = Constants::AnimationPattern;

    enum class Step : int { None = 0, Attack = 1, Damage = 2, Move = 3, MoveEnd = 4, DeadTransparent = 5, Dead = 99 };
    enum class SkillFase : uint8_t { None = 0, Start = 1, Chant = 2, Attack = 3, Used = 4, QueenAttack = 5, End = 255 };
    enum class BLOW_TYPE : uint8_t {
        NONE = 0,
        SMALL_X_SMALL_Y = 1,
        SMALL_X_MIDDLE_Y = 2,
        SMALL_X_BIG_Y = 3,
        MIDDLE_X_SMALL_Y = 4,
        MIDDLE_X_MIDDLE_Y = 5,
        MIDDLE_X_BIG_Y = 6,
        BIG_X_SMALL_Y = 7,
        BIG_X_MIDDLE_Y = 8,
        BIG_X_BIG_Y = 9,
        GIGANT_X_SMALL_Y = 10,
        GIGANT_X_MIDDLE_Y = 11,
        GIGANT_X_BIG_Y = 12,
    };
    enum class FIELD_MOVE_STAT : uint8_t { NONE = 0, UP = 1, DOWN = 2 };
    enum class SoundType : uint8_t { None = 0, Hit = 1, YushaSound = 2, FinishHit = 3, FinishDown = 4, Attack = 5 };

    static constexpr int OFFSET_END_HEALER = -13;
    static constexpr int OFFSET_END_WIZARD = -38;
    static constexpr int OFFSET_END_QUEEN = -24;
    static constexpr float COMMON_GRAVITY = 0.05f;
    static constexpr float DEAD_GRAVITY = 0.04f;
    static constexpr float dragonBaseRange = 5.42f;
    static constexpr int HUNGRY_DAMAGE_TIMING_NORMAL = 30;
    static constexpr int HUNGRY_DAMAGE_TIMING_LONG = 60;
    static constexpr int SPAWN_TIMING = 12;
    static constexpr float YARARE_ACCELY = 0.25f;

    // ----- identity and status -----
    std::string AnimationList;  // figure template name
    CID setID = CID::Slime;
    int setRank = 0;
    int stanCheckCnt = 0;
    int currentHP = 10;
    int maxHP = 10;
    float speed = 0;
    int power = 0;
    int maxStamina = 0;
    int currentStamina = 0;
    bool isPlayer = false;
    bool isWideRange = false;
    bool isBattle = false;
    bool isHaveSpecialSkill = false;
    int skillChantFrame = 0;
    int skillChantFrameMax = 0;
    SkillFase skillFase = SkillFase::None;

    // ----- life -----
    bool isDead = false;
    bool isOnceCheckDead = false;
    bool isLayerChange = false;
    int setLayerNo = 0;
    bool isSpawnGroundTouch = false;
    bool isBlowing = false;
    float blowMoveX = 0;
    static constexpr float BLOW_MOVE_X_SMALL = 0.03f;
    static constexpr float BLOW_MOVE_X_MIDDLE = 0.05f;
    static constexpr float BLOW_MOVE_X_BIG = 0.08f;
    static constexpr float BLOW_MOVE_X_GIGANT = 1.0f;
    static constexpr float BLOW_MOVE_Y_SMALL = 0.1f;
    static constexpr float BLOW_MOVE_Y_MIDDLE = 0.2f;
    static constexpr float BLOW_MOVE_Y_BIG = 0.3f;
    static constexpr float BLOW_MOVE_Y_GIGANT = 0.6f;
    float accelY = 0;

    // ----- field geometry -----
    float fieldHPgaugePosX = 0;
    float fieldHPgaugePosY = 0;
    float fieldPlayerStartX = -1.88f;
    float fieldPlayerStartY = 3.91f;
    float fieldGroundBaseY = 2.16f;
    float fieldGroundChangedY = 2.16f;
    float fieldEnemyStartX = 5.5f;
    float fieldPlayerCharaMoveY = 0;
    float fieldPlayerMoveYChangePosX = 0;
    FIELD_MOVE_STAT moveStat = FIELD_MOVE_STAT::NONE;
    float enemyGroundY = 0;
    bool _isBoss = false;

    // ----- attack cycle -----
    int attackCnt = 0;
    std::vector<int> atkTimingPattern;
    int atkPatternCnt = 0;
    int atkPatternMax = 0;
    int atkBreakFrame = 0;
    float attackRange = 0;
    std::vector<engine::Ref<CharacterController>> enemyMonster;
    std::vector<int> enemyIDs;
    int charaID = 0;
    int waveNo = 0;

    // ----- links -----
    engine::Ref<DamageAnim> dAnim;
    engine::Ref<engine::GameObject> HPGauge;
    engine::Ref<HPController> hpController;  // the gauge's component ("HPController")
    engine::Ref<engine::GameObject> canvasRect;
    engine::Ref<engine::Transform> goalTrans;
    FieldFrame* fieldFrame = nullptr;  // the director's; null: every world place is walked afresh
    int directAttack = 0;
    engine::Ref<engine::GameObject> animCharacter;
    bool isActive = false;
    Step m_Step = Step::None;
    std::string option1;  // template of the breath, arrows or spears
    engine::Ref<DragonBlessManager> blessManager;
    engine::Ref<ArcherArrowManager> arrowManager;
    bool isArrowUse = false;

    // ----- bad statuses -----
    Constants::BADSTATUS haveBadStatus = Constants::BADSTATUS::None;
    int16_t badStatusPower = 0;
    int16_t badPoisonDamage = 0;
    int16_t badParalysisDamage = 0;
    int16_t poisonResist = 0;
    int16_t paralysisResist = 0;
    int16_t poisonCnt = 0;
    int16_t paralysisCnt = 0;
    int16_t stanPow = 0;
    uint32_t dropMP = 0;
    uint32_t dropEXP = 0;
    int POISON_FRAME = 150;
    int PARALYSIS_FRAME = 30;

    // ----- presentation -----
    float charaWidth = 1;
    bool isDontMove = false;
    bool isScreenStop = false;
    engine::Ref<HitEffect> hitEffect;
    engine::Ref<engine::GameObject> kingMark;
    static constexpr float kingmarkCorrect = 0.27f;
    CommentaryQueue jikkyouM;
    bool isCreateTrap = false;
    engine::Vector3 EnemyPos;
    bool isBossSpawnAction = false;
    bool isBossSpawnAnimWait = false;
    bool isAnimInit = false;
    engine::Ref<engine::SpriteAnimationPlayer> currentScriptRoot;
    bool isSoundOn = false;
    SoundType soundType = SoundType::None;
    CID hitSoundToAttackEnemyID = CID::None;
    float chaSpeedup = 1;
    float setKnockbackMax = 0;
    bool isNotMonster = false;
    bool isHungryDamage = false;
    int fighterHungryDamageCnt = 0;
    int hungryDamageTiming = HUNGRY_DAMAGE_TIMING_NORMAL;
    bool isSpawnVis = false;
    int spawnCount = 0;
    uint8_t yushaSoundCnt = 0;
    int yarareBoundCnt = 0;
    float PosChange = 0;
    bool isReserveAnimChange = false;
    AP reserveAnimPattern = AP::None;

    CharacterController();
    ~CharacterController() override;
    // Never attached to an object: its figure's transform is GetTransform().
    engine::Transform* transform() const = delete;
    engine::GameObject* gameObject() const = delete;

    // ----- set-up (the director) -----
    // Set-up of a monster or hero from its status record. False (an error logged, nothing made)
    // when the figure has no record at this level: the director then does not register it.
    bool SetStatus(int margeLv, const std::string& hitEffectTemplate, CommentaryQueue queue, bool isPlayer);
    // Set-up of an ally a Fighter or Manager skill leaves, on the skill's own figure.
    bool SetSkillCharacterAnim(engine::GameObject* figure, float startX, float groundY,
                               const std::string& hitEffectTemplate, CommentaryQueue queue);
    // Makes this hero the boss; `crown` is the crown object the director made.
    void SetBoss(engine::GameObject* crown);
    // Makes the figure (once): under "CharactaesPlayer" or "CharactaesEnemy", invisible until the
    // step shows it.
    void AnimationStart();
    void AnimChange(AP pattern);
    // One fixed step; only the director calls it.
    void SelfUpdate();
    // The status formula again for a living board monster with the current challenge factors.
    void MonsterStatuReset();
    // The challenge's game speed factor (ChaLvupData::GameSpeedUp()), never compounded.
    void CharacterSpeedUp();
    void SetLayer(int order);
    engine::SpriteAnimationPlayer* GetScriptRoot() const;
    // Inactive, not fighting, figure (and gauge, projectiles) destroyed.
    void OnDestroy() override;

    // ----- read-outs -----
    bool GetisPlayer() const { return isPlayer; }
    bool GetisEnemy() const { return !isPlayer; }
    bool GetisBattle() const { return isBattle; }
    bool GetisWideRange() const { return isWideRange; }
    bool GetisSpawnGroundTouch() const { return isSpawnGroundTouch; }
    bool isBoss() const { return _isBoss; }
    float getAttackRange() const { return attackRange + ((setID == CID::Witch && isBattle) ? 2.0f : 0.0f); }
    bool GetisActive() const { return isActive; }
    engine::Transform* GetTransform() const {
        engine::GameObject* f = animCharacter.get();
        return f ? f->transform() : nullptr;
    }
    engine::Transform* GetParent() const;
    engine::Vector3 GetPos() const { return FigureWorld(); }
    engine::Vector3 GetLocalPos() const {
        engine::Transform* t = GetTransform();
        return t ? t->localPosition : engine::Vector3();
    }
    engine::Vector2 GetMonsterPos() const;
    bool isCreated() const { return static_cast<bool>(animCharacter); }
    CharacterController* enemyOne() const;
    float GetGroundY() const { return fieldGroundBaseY; }
    float GetEnemyGroundY() const { return fieldGroundChangedY; }
    int GetPower() const { return power; }
    uint32_t GetDropMP() const { return dropMP; }
    uint32_t GetDropEXP() const { return dropEXP; }
    float GetWidthHalf() const { return charaWidth * 0.5f; }
    bool GetisCreateTrap() const { return isCreateTrap; }
    void CreeatedTrap() { isCreateTrap = false; }
    int GetRank() const { return setRank; }
    int GetCurrentHP() const { return currentHP; }
    float GetMoveAfterPos(float seconds) const;
    CID GetID() const { return setID; }
    // The record this character was set up from (null for none).
    const Status* GetStatusRecord() const { return status_; }

    // ----- fighting -----
    void AnimationToAttack();
    void HitDamage(int damage, int16_t attackStan, CID attackCharaID, Constants::BADSTATUS badStat);
    void Blow(BLOW_TYPE kind);
    void BlowXOnly(BLOW_TYPE kind);
    void BadStatusUp(Constants::BADSTATUS hitBad, int16_t badPow);
    void Heal(float healPercent);
    bool DragonBlessRangeChange(float range);
    // Whether the loop looks for targets for it this step.
    bool NextEnemySetCheck() const {
        if (isScreenStop || m_Step == Step::Damage) return false;
        if (!isPlayer && GetLocalPos().x > setKnockbackMax + 1) return false;
        return isWideRange || !isBattle;
    }
    bool GetIsSkillUse() const { return !isPlayer && isHaveSpecialSkill && skillFase == SkillFase::Attack; }
    void SkillUsed();
    void SkillEnd();
    bool IsAnimationPlay() const;
    void AnimationPause();
    void AnimationPauseRelease();
    void CharacterColorChange(engine::Color color);
    void CharacterColorReset();
    void HPGaugeRemove();
    void HPGaugePosChange();
    void Knockback();
    void YarareJump();
    // Drops empty, inactive and staggered targets (a fallen target's handle reads empty).
    // (Inline: the attack cycle calls it on nearly every step, mostly finding nothing to drop.)
    void DropLostTargets(bool staggeredToo) {
        for (size_t i = enemyMonster.size(); i-- > 0;) {
            const CharacterController* t = enemyMonster[i].get();
            if (!t || !t->isActive || (staggeredToo && t->stanCheckCnt >= 1)) RemoveTargetAt(i);
        }
    }
    void ClearTargets();

    // The last clip played by a request: name, play count and the frames cut at both ends.
    const std::string& lastPlayedClip() const { return lastPlayed_; }
    int lastPlayCount() const { return lastCount_; }
    int lastStartCut() const { return lastStartCut_; }
    int lastEndCut() const { return lastEndCut_; }
    // The figure's world position as the last SelfUpdate left it, when that step placed the
    // gauge (it read the position then); false otherwise.
    bool StepEndPos(engine::Vector3& out) const {
        if (!stepEndPosKnown_) return false;
        out = stepEndPos_;
        return true;
    }
    // Whether the next step visits the hit sparks.
    bool sparksBusy() const { return sparksBusy_; }
    // A figure's clip name for a pattern (AnimationName's), spelled out once per figure and
    // pattern: the names are a fixed function of both. The reference stays valid.
    static const std::string& ClipName(CID id, AP pattern);
    // A product of factors as a whole number, truncated and saturated at the int range.
    static int SaturatingInt(float value);

private:
    // The record's values for this battle mode, kept for a later status reset.
    struct Base {
        int hp = 0, atk = 0, sta = 0;
        float spd = 0;
        int16_t stanPow = 0;
        int breakFrame = 0, chant = 0;
        std::vector<int> pattern;
        float range = 0;
        bool wide = false;
        Constants::BADSTATUS badType = Constants::BADSTATUS::None;
        int16_t badPow = 0, poisonR = 0, paralysisR = 0;
        uint32_t dropMP = 0, dropExp = 0;
    };

    void statusSet(bool isPlayerSide);
    void HPPosSet();
    void SetHitEffect(const std::string& hitEffectTemplate);
    void PlayAnim(AP pattern, AP request, int count, int startCut, int endCut);
    void JikkyouCheckAndPlay(Constants::JikkyouPattern pattern, int percent);
    // Taken into SelfUpdate, which calls it on most steps (defined in CharacterController.cpp only).
    // `epoch`: the field frame's look for this step (0: none), read once at the step's start.
    [[gnu::always_inline]] inline void MoveUpdate(uint64_t epoch);
    void MoveEndUpdate();
    // Taken into SelfUpdate, which calls it on most steps (defined in CharacterController.cpp only).
    [[gnu::always_inline]] inline void AttackUpdate();
    void DamageUpdate();
    void DeadUpdate();
    void DeadTransparentUpdate();
    void ParalysisAction();
    // Stagger and death flight; true once landed.
    bool YarareChecker(bool dead);
    // Deals one hit to every target; answers isEnemyZero unless some target still had health.
    bool AttackCheck(bool isEnemyZero);
    void TrapGenerator(bool isGoal);
    void BattleEnd();
    void PoisonUpdate();
    void HungryUpdate();
    void ArrowArrivalUpdate();
    void LaunchProjectile(engine::Transform* target);
    bool IsShooter() const { return setID == CID::Archer || setID == CID::Manager2; }
    void RemoveTargetAt(size_t index);
    void FigureSetLocalX(float x);
    // The figure's world place: the one the gauge's last placing read while that still holds
    // (inline, as most reads find it so), else a fresh walk.
    engine::Vector3 FigureWorld() const {
        engine::Transform* t = GetTransform();
        if (t && fieldFrame && FigureMemoHolds(t, fieldFrame->Epoch())) {
#ifndef NDEBUG
            fieldFrame->NoteCheck(FieldFrame::SameBits(gaugeMemo_.figureWorld, t->position()));
#endif
            return gaugeMemo_.figureWorld;
        }
        return t ? t->position() : engine::Vector3();
    }
    // The same for figure transform `t` (not null) under the step's look `epoch`.
    engine::Vector3 FigureWorldAt(const engine::Transform* t, uint64_t epoch) const {
        if (FigureMemoHolds(t, epoch)) {
#ifndef NDEBUG
            fieldFrame->NoteCheck(FieldFrame::SameBits(gaugeMemo_.figureWorld, t->position()));
#endif
            return gaugeMemo_.figureWorld;
        }
        return t->position();
    }
    void FigureSetWorld(engine::Vector3 p);
    void ShowGauge(bool on);
    void HPGaugePlace();
    // HPGaugePlace's body, taken into SelfUpdate (defined in CharacterController.cpp only).
    [[gnu::always_inline]] inline void PlaceGauge(uint64_t epoch);
    // Whether the gauge's last placing read figure transform `f` where it is now (epoch 0: never).
    bool FigureMemoHolds(const engine::Transform* f, uint64_t epoch) const {
        const GaugeMemo& m = gaugeMemo_;
        return epoch != 0 && m.epoch == epoch && m.figure == f && FieldFrame::SameBits(m.figureLocal, f->localPosition) &&
               m.figureParent == f->parent();
    }

    // The gauge's last placing: the figure's local and world place it read and the gauge's
    // local place it left, valid while the field frame keeps `epoch` and both hang where they
    // did. The figure's part answers FigureWorld() too.
    struct GaugeMemo {
        uint64_t epoch = 0;
        const engine::Transform* figure = nullptr;
        const engine::Transform* figureParent = nullptr;
        const engine::Transform* gauge = nullptr;
        const engine::Transform* gaugeParent = nullptr;
        engine::Vector3 figureLocal, figureWorld, gaugeLocal;
        float offsetX = 0, offsetY = 0;
    };

    const Status* status_ = nullptr;
    Base base_;
    GaugeMemo gaugeMemo_;
    std::string lastPlayed_;
    int lastCount_ = 0, lastStartCut_ = 0, lastEndCut_ = 0;
    bool sparksBusy_ = false;  // the hit sparks still have work in SelfUpdate (HitEffect::isBusy)
    bool stepEndPosKnown_ = false;
    engine::Vector3 stepEndPos_;
};
