#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/battle/PopTutorial.h"
#include "game/battle/characters/CommentaryQueue.h"
#include "game/battle/characters/FieldFrame.h"
#include "game/battle/commentary/JikkyouManager.h"
#include "game/battle/skills/SkillAction.h"
#include "game/battle/skills/SkillButton.h"
#include "game/common/figures/AnimationController.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/widgets/TweenSupport.h"

class BattleMinimap;
class ChallengeBattleManager;
class CharacterController;
class DamageAnim;
class DropItemAnim;
class EffectController;
class HealEffect;
class PotHPManager;
class TrapAttack;

// The battle's director, on the field rig (moving its object sideways scrolls the view). It sets
// the battle up, runs the state machine once per fixed step, owns the battle characters and the
// plain objects it makes for the battle, keeps the gains and the pot's health, pauses and
// resumes, and leads into the clear and the game over. Its code is split by concern:
// BattleManager.cpp (set-up, states, pause, end), BattleManagerLoop.cpp (the loop, spawning,
// the pot), BattleManagerSkills.cpp (skills and heals), BattleManagerCamera.cpp (view, minimap).
class BattleManager : public engine::Component {
public:
    enum class GameStat : int {
        Wait = 1,
        Story = 2,
        Zoom = 3,
        Battle = 4,
        Dead = 5,
        Over = 6,
        ClearWait = 7,
        Clear = 8,
        Tutorial = 9,
        Stop = 10,
    };
    using CID = Constants::CharacterID;
    using ST = Constants::SkillType;

    static constexpr float SCROLL_DEFAULT_GOALX = -11.7f;
    static constexpr int HIT_CHECK_TIMING = 3;
    static constexpr float ZOOM_STOP_TIME = 1.0f;
    static constexpr float MOVE_TIME = 1.0f;
    static constexpr float MOVE_GAMEOVER_TIME = 2.0f;
    static constexpr float BLACK_OUT_START = 2.0f;
    static constexpr float BLACK_OUT_END = 0.5f;
    static constexpr int REGENERATE_MAX = 5;
    static constexpr float REGENERATE_HEAL_PER = 0.05f;
    static constexpr float CLEAR_MOVE_TIME = 1.5f;
    static constexpr float EndlessMoveX = -2.17f;
    static constexpr float ENEMY_SPAWN_POS_ADJUST = 2.0f;

    // ----- figures and pools -----
    engine::Ref<CharaAnmations> charaAnim;
    std::string baseHPBar;
    std::vector<std::string> DeleteAnimation;
    std::vector<std::unique_ptr<CharacterController>> controllers;
    std::vector<std::unique_ptr<EffectController>> effectControllers;
    std::unique_ptr<DamageAnim> directDamageAnim;
    std::unique_ptr<DamageAnim> hitDAnims;
    std::string DamageTextBase;
    std::string mpAnimBase;
    std::vector<std::unique_ptr<AnimationController>> mpAnims;
    engine::Ref<engine::Transform> mpAnimField;
    std::string cMoneyObj;
    std::vector<engine::Ref<DropItemAnim>> cMoneys;

    // ----- gains -----
    uint32_t gotMP = 0;
    uint32_t gotEXP = 0;
    int64_t gotChallengeMoney = 0;
    std::vector<uint8_t> moneyPer{64, 20, 10, 5, 1};
    std::vector<int64_t> MONEY_VALUES{10, 20, 50, 80, 120};
    float moneyUpValue = 1;

    // ----- field -----
    engine::Ref<engine::Text> WaveText;
    engine::Ref<engine::GameObject> EnemyGoal;
    engine::Ref<engine::GameObject> PlayerGoal;
    float PLAYER_GOALX_MAX = 22;
    engine::Ref<engine::Transform> PlayTransform;
    engine::Ref<engine::Transform> EnemyTransform;
    uint8_t currentBossCnt = 0;
    int PlayerHP = 0;
    engine::Ref<engine::Transform> MaouPos;
    engine::Ref<engine::Transform> PotPos;
    engine::Ref<BattleMinimap> minimap;
    engine::Ref<engine::GameObject> battleField;
    engine::Ref<SoundMain> soundManager;
    bool isRequestDamageAnim = false;
    engine::Ref<engine::GameObject> bellAnim;
    std::string arrowObj, spearObj, BlessObj;
    engine::Ref<SkillButton> SkillButtonFighter;
    engine::Ref<SkillButton> SkillButtonHealer;
    engine::Ref<SkillButton> SkillButtonWizard;
    engine::Ref<SkillButton> SkillButtonBrave;
    std::string hEffectBase;
    std::vector<engine::Ref<HealEffect>> hEffects;
    std::string hitEffect;
    engine::Ref<engine::GameObject> blackBGObj;
    engine::Ref<engine::SpriteRenderer> blackBG;
    engine::Ref<engine::SpriteRenderer> blackBigBG;
    engine::Ref<PopTutorial> popTuto;
    std::unique_ptr<SkillAction> skillAction;
    std::unique_ptr<SkillAction> enemySkillAction;
    engine::Ref<TweenSupport> tweenSupport;

    // ----- states -----
    GameStat currentStat = GameStat::Wait;
    GameStat prevStat = GameStat::Wait;
    float scrollStartX = 0, scrollGoalX = 0, scrollOverMaouPosX = 0, scrollClearMaouPosX = 0;
    int activeEnemyCnt = 0;
    bool isGameClear = false;
    std::vector<int> enemySpawnID;
    std::vector<int> enemySpawnRank;
    bool startEnemyCreate = true;
    int hitCheckCnt = 0;
    bool isZoomIn = false;
    float zoomTimeCounter = 0;
    float spawnWait = 0;
    float spawnTime = 5;
    float gameStartWaitTime = 0;
    engine::Ref<engine::Text> debugText;
    engine::Ref<engine::SpriteRenderer> bossAlert;
    engine::Ref<JikkyouManager> jikkyouM;

    // ----- camera -----
    engine::Ref<CharacterController> followCharacter;
    bool isCharacterFollow = false;
    bool isCancelCharacterFollow = false;
    bool isAutoCharacterFollow = false;
    bool isCancelAutoCharacterFollow = false;

    std::string baseTrap;
    std::vector<engine::Ref<TrapAttack>> traps;
    engine::Ref<PotHPManager> potHpManager;
    engine::Ref<engine::Image> optionPic;
    engine::Ref<engine::Image> autoFollowButton;
    engine::Ref<engine::GameObject> battleUICanvas;
    bool isBossDefeated = false;
    engine::Ref<engine::Image> followButtonImage;
    engine::SpritePtr followOnSprite;
    engine::SpritePtr followOffSprite;
    engine::Ref<ChallengeBattleManager> challengeBManager;
    bool isOpeningZoomEnd = false;
    bool isOpeningZoomStart = false;
    bool isChallengeLvupUpdate = false;
    bool isEXPMAX_STOP = false;
    int regenerateCnt = 0;
    int regenerateTimer = 0;
    int REGENERATE_INTERVAL = 60;
    bool isNonMonsuterTap = false;
    float clearWaitTime = 0;
    int bossZoomCnt = 0;
    int BOSS_ZOOM_TIME = 30;
    bool isBossAutoZoomBegin = false;
    bool isBossAutoZoom = false;
    engine::Ref<CharacterController> bossObj;
    engine::Vector3 bossZoomPrevPoint;
    float autoCheckTimer = 0;
    engine::Ref<CharacterController> autoZoomCharacter;
    bool isSetAutoZoomCharacter = false;
    bool isBossisOnce = false;
    bool isNextBoss = false;
    bool isStartBoss = false;
    std::string kingmark;
    int charaCnt = 0;
    bool isReserveSkill = false;
    ST reserveSkillType = ST::None;
    bool isSkilling = false;

    BattleManager();
    ~BattleManager() override;

    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    // ----- read-outs -----
    uint32_t GetGotMp() const { return gotMP; }
    int64_t GetGotChallengeMoney() const { return gotChallengeMoney; }
    int CurrentHP() const { return PlayerHP; }
    BattleMinimap* GetBattleMap() const;
    bool isBattling() const { return currentStat == GameStat::Battle; }
    bool isCameraMoveOK() const;
    float GetTimer() const;
    float AdjustGoal() const;

    // ----- the board's calls -----
    void GamePause();
    void GamePauseRelease();
    void PotHPMax();
    void PotHPHeal();
    void SummonSpdUp();

    // ----- ends -----
    void GameclearSet(CharacterController* boss);
    void GameclearSetToChallenge();
    void GameoverSet();
    void GameEndSet();
    void ForcedClearSet();
    void EndlessScrollStart();
    void EndlessScroll();
    void AnimationCharacterOpacityZero(float t);

    // ----- loop, spawning, the pot -----
    void BattleLoop();
    void EnemySpawn();
    CharacterController* CharactorGenerator(CID id, bool isPlayer, float PosChange, int margeLv);
    void MonsterSpawn(CID id, int margeLv) { CharactorGenerator(id, true, 0, margeLv); }
    void DirectDamage(int damage);
    void DeleteEffectGenerator(float x, float y);
    void DamageAnimUpdate();
    void DropItemAnimationUpdate();

    // ----- skills -----
    void OnSkillUseFighter();
    void OnSkillUseHealer();
    void OnSkillUseWizard();
    void OnSkillUseBrave();
    void SkillReserve(ST type);
    void SkillUseCommon();
    void SkillDelayReset();
    void SkillCharacterSpawn(ST type);
    void SkillAllStartOrStop(bool start);
    void SkillDelayUpdate();
    void HealAll(bool isPlayer, float healPer, bool isRegenerate);
    void RegeneratePlayer();

    // ----- camera -----
    void BossZoomTweenStart(CharacterController* boss);
    void BossZoomReset();
    void BossZooming();
    void AutoZoomSearch(bool forced);
    void AutoZoomCharacter();
    void CharacterZooming();
    void SetFollowCharacter(engine::Vector3 worldPoint);
    void ResetFollow();
    void AutoFollowChange();
    void FollowButtonChange();
    bool isAutoFollow() const { return isAutoCharacterFollow; }

    // How often a debug build found a remembered figure x (of the loop's target search) and
    // how often it differed from the figure's x at that moment (always 0 in a release build).
    uint64_t targetXChecks() const { return targetXChecks_; }
    uint64_t targetXMismatches() const { return targetXMismatches_; }
    // The same for the kept lists of each side the target search walks.
    uint64_t sideListChecks() const { return sideChecks_; }
    uint64_t sideListMismatches() const { return sideMismatches_; }
    // The field frame the characters remember their world places against (open only while the
    // loop steps the characters); its counters tell a debug build's checks of each reuse.
    const FieldFrame& fieldFrame() const { return fieldFrame_; }

    // The commentary queue handed to the characters.
    CommentaryQueue Queue() const;
    // The four buttons in lookup order (Fighter, Healer, Wizard, Brave).
    std::array<SkillButton*, 4> Buttons() const;
    // The rig's x that centres a point given in the rig's local space.
    static float CentreX(float localX) { return -localX; }

private:
    void StateWait();
    void StateZoom();
    void StateBattle();
    void StateClearWait();
    void StateStop();
    void ApplyChallengeLvup();
    void ToClear();
    void ToOver();
    void FieldTween(float x, float seconds, engine::Ease ease, float delay, std::function<void()> done);
    void OpeningChoice();
    void StepCharacter(size_t i);
    void RemoveCharacterAt(size_t i);
    void BookFall(CharacterController& hero);
    void RunTraps(size_t n);
    void RunSpawnClock();
    void BossWarning();
    void PlayerSkillStep();
    void EnemySkillStep();
    void HealEffectsStep();
    void CameraStep();
    void PullTowards(CharacterController* c, float factor);
    void ResumeMusicAfterWarning();
    float PlayerGoalLocalX() const;
    float EnemyGoalLocalX() const;
    bool EndedAlready() const;
    engine::Transform* CharactersRoot(bool isPlayer) const;
    HealEffect* MakeHealEffect(CharacterController& c);
    void FreezeAll(bool freeze);
    void PauseTraps(bool pause);
    SkillButton* ButtonOf(ST type) const;
    bool EnemyPerformerBusy() const;
    // The world x of the listed character i, remembered within one pass of the loop: a figure
    // moves only in its own step (which forgets it) or in the loop's other branches (which
    // forget them all).
    float TargetX(size_t i);
    // The indices below n of the heroes (players false) or of the monsters and allies, in list
    // order; sorted at each pass's start and kept while the loop leaves the list as it is
    // (each change the director makes counts controllersVersion_).
    const std::vector<uint32_t>& Side(bool players, size_t n) {
        if (sidesVersion_ != controllersVersion_ || sidesN_ != n) SortSides(n);
#ifndef NDEBUG
        CheckSide(players, n);  // a debug build compares the kept list with a fresh one at every use
#endif
        return sides_[players ? 1 : 0];
    }
    void SortSides(size_t n);
    // Whether the first n listed are the characters the last sorting saw, on the same sides.
    bool SidesHold(size_t n) const;
    void CheckSide(bool players, size_t n);
    // Also tells the field frame that it may have moved.
    void ForgetTargetX() {
        ++targetXEpoch_;
        fieldFrame_.Touch();
    }

    engine::Tween bossWarning_;
    CharacterController* clearBoss_ = nullptr;
    bool battleEnded_ = false;
    bool lvupPending_ = false;  // a level-up this director opened waits for its card
    bool noWaveRecord_ = false;
    bool openingChoiceMade_ = false;
    bool musicResumeOwed_ = false;
    bool warningMusicPaused_ = false;
    bool bossZoomCancelledFollow_ = false;
    FieldFrame fieldFrame_;
    std::array<std::vector<uint32_t>, 2> sides_;
    struct Sorted {
        const CharacterController* c;
        bool isPlayer;
    };
    std::vector<Sorted> sortedOf_;  // who the last sorting saw at each index, and on which side
    uint64_t controllersVersion_ = 0;
    uint64_t sidesVersion_ = ~uint64_t{0};
    size_t sidesN_ = 0;
    uint64_t sideChecks_ = 0;
    uint64_t sideMismatches_ = 0;
    // The x TargetX() remembers for each listed character, and the pass's epoch it was read in.
    struct KnownX {
        uint64_t epoch = 0;
        float x = 0;
    };
    std::vector<KnownX> knownX_;
    uint64_t targetXEpoch_ = 0;
    uint64_t targetXChecks_ = 0;
    uint64_t targetXMismatches_ = 0;
};
