#pragma once
#include <cstdint>
#include <deque>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/state/Constants.h"
#include "game/common/tables/EnemySpawns.h"

class ChallengeLvup;

// A challenge battle's clocks and the demon lord's experience bar. The battle clock counts the
// mode's minutes down (or up, endless); the spawn clock says when the director's next hero is
// due; the bar fills with the experience of fallen heroes, pops each gain up, and tells the
// director when it is full. In a normal battle it does nothing. The director's calls are
// virtual so a test can stand in for it.
class ChallengeBattleManager : public engine::Component {
public:
    static constexpr float EXP_GAUGE_TIME = 0.1f;

    bool isChallengeMode = false;
    bool isTimerStart = false;
    bool isOnceAnim = false;
    engine::Ref<engine::Image> timerBG;
    engine::Ref<engine::Text> timerText;
    engine::Ref<ChallengeLvup> challengeLvup;
    engine::Ref<engine::Image> expPic;
    engine::Ref<engine::Text> gotExpText;
    engine::Vector3 startGotExpTextPos;
    engine::Color startGotExpTextColor = engine::Color::white();
    std::deque<uint32_t> gotExps;
    engine::Ref<engine::GameObject> expBar;
    engine::Vector3 expBarSize{1, 1, 1};
    bool isMugenMode = false;
    bool isTimerEnd = false;
    EnemySpawns enemys;
    float timerValue = 0;
    float timerMax = 300;
    float timerCalcCheck = 0;
    float timerCheckTiming = 0.5f;
    bool isEnemySapwn = false;
    bool isBossSapwn = false;
    float spawnTime = 0;
    int downCnt = 0;
    int currentLv = 1;
    bool isExpMax = false;
    uint32_t overExp = 0;
    bool isGaugeUpdate = false;
    float currentPer = 0;
    float targetPer = 0;
    float expAnimSec = 0;
    bool isLvupEnd = false;
    bool isLvupStop = false;

    void Start() override;
    void FixedUpdate() override;

    virtual void TimerStart() { isTimerStart = true; }
    virtual void TimerStop() { isTimerStart = false; }
    virtual float GetTimer() const { return timerValue; }
    virtual const EnemySpawns& GetSpawnEnemys();
    // The boss's record, or null when no boss is due.
    virtual const EnemySpawns* GetSpawnBoss();
    virtual void SetSpawnFlgAndTimeReset();
    virtual void ExpUpdate(uint32_t exp);
    virtual void MaouLvup();
    virtual void LvupComp();

    uint32_t EXPMAX() const;
    void ExpNoAnimUpdate(uint32_t exp);
    void EnemyDown() { ++downCnt; }
    void OverEXPBack() {}
    void TimerEndFunc() {}

    // The battle length of a mode in seconds; the largest float for the endless modes.
    static float TimerMaxOf(Constants::ChallengeMode mode);
    // "m:ss" of whole seconds; "0:00" at or below 0.
    static std::string TimerText(float seconds);
    // The fill the bar shows now.
    float ExpFill() const { return expPic ? expPic->fillAmount : fill_; }

private:
    void SetFill(float f);
    void ShowGain(uint32_t exp);
    float fill_ = 0;
};
