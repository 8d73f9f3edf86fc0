#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/tween/Tween.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/Status.h"

class CharacterController;
class PotionPic;
class SoundMain;

// A lasting attack of the battlefield: the Witch's tornado or the enemy Chemist's thrown poison
// pot. A component on a fresh copy of the trap template that the battle loop makes when a
// character raises its trap request; the loop asks it each step whether it hits a character (or
// the demon lord's pot) now, applies the damage itself, and destroys it once GetisDelete().
class TrapAttack : public engine::Component {
public:
    enum class TrapAnimStat : uint8_t { None = 0, PotStart = 1, PotSeting = 2, TornadeStart = 16, DeleteWait = 240 };

    static constexpr int HIT_WAIT_TOR = 10;
    static constexpr int HIT_WAIT_POT = 99;
    static constexpr int HIT_CNT_TOR = 5;
    static constexpr int HIT_CNT_POT = 1;
    static inline const std::string ANIM_NAME_POT_START = "chemist1_efe_crash";
    static inline const std::string ANIM_NAME_POT_SETTING = "chemist1_efe_poison";
    static inline const std::string ANIM_NAME_TORNADO_START = "tornado";
    static constexpr float POT_DOWN_START = -1.15f;
    static constexpr float POT_DOWN_BRAKE = 25;
    static constexpr float POT_DOWN_POISON = -35;
    static constexpr float TOR_DOWN_START = 0.07f;
    static constexpr float POT_COL_DIS = 0.7f;
    static constexpr float TOR_COL_DIS = 0.8f;
    static inline const std::string tweenID = "trapTween";

    // Templates (engine template names).
    std::string potion = "battle_flask";
    std::string potion1Trap = "potion1", potion2Trap = "potion2", potion3Trap = "potion3";
    std::string wind1Trap = "wind1", wind2Trap = "wind2", wind3Trap = "wind3";
    engine::Ref<engine::GameObject> throwPot;
    std::string setObj;
    engine::Ref<SoundMain> soundM;
    std::string startAnimName;
    engine::Ref<engine::GameObject> currentObj;
    engine::Ref<engine::GameObject> currentObjSub;
    TrapAnimStat tAnimStat = TrapAnimStat::None;
    engine::Ref<engine::SpriteAnimationPlayer> currentSpRoot;
    engine::Ref<engine::SpriteAnimationPlayer> currentSpRootSub;
    bool isDelete = false;
    float currentDis = 0;
    int trapHitWait = 0;
    int trapHitCnt = 0;
    bool isDamageStart = false;
    bool isDirectAttack = false;
    Constants::CharacterID currentCid = Constants::CharacterID::None;
    bool isPlayer = false;
    const Status* trapCharaStatus = nullptr;
    int setPow = 0;
    std::vector<int> charaIDs;
    std::vector<int> hitWait;
    std::vector<int> hitCnt;
    bool isStop = false;

    // `ground`: the thrower's lane ground; positions are in the trap's parent's space.
    void SetToStart(Constants::CharacterID cid, SoundMain* sound, bool isPlayerSide, int rank,
                    engine::Vector3 targetPos, float ground, engine::Vector3 startPos, int power);
    void FixedUpdate() override;
    // True once, when the pot lands within its hit distance of `goal` (the heroes' goal).
    bool isTrapDirectAttack(engine::Transform* goal);
    bool isTrapHit(CharacterController* character);
    void AnimationPause();
    void AnimationPauseRelease();
    void OpacityZero(float time);
    void SelfDestroy();

    bool GetisDelete() const { return isDelete; }
    bool GetisPlayer() const { return isPlayer; }
    const Status* GetStatus() const { return trapCharaStatus; }
    int GetPow() const { return setPow; }
    Constants::CharacterID trapChara() const { return currentCid; }

private:
    bool IsPot() const { return currentCid == Constants::CharacterID::Chemist; }
    bool IsMoving() const;
    engine::Tween move_;
    engine::Tween spin_;
};
