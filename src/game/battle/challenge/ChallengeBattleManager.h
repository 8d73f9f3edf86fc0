#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "game/common/tables/EnemySpawns.h"

// The challenge battle's clock, experience bar and spawn records as the battle director sees
// them. The director reads the flags and calls the operations below; until the challenge
// controller itself is built, this base keeps the clock and flags and hands out an empty
// spawn record, so a challenge battle runs without heroes. The operations are virtual so a test
// can record them.
class ChallengeBattleManager : public engine::Component {
public:
    bool isTimerStart = false;
    bool isTimerEnd = false;
    bool isEnemySapwn = false;
    bool isExpMax = false;
    bool isLvupStop = false;
    uint32_t overExp = 0;
    float timerValue = 0;
    EnemySpawns enemys;

    virtual void TimerStart() { isTimerStart = true; }
    virtual void TimerStop() { isTimerStart = false; }
    virtual float GetTimer() const { return timerValue; }
    virtual const EnemySpawns& GetSpawnEnemys() { return enemys; }
    // The boss's record, or null when no boss is due.
    virtual const EnemySpawns* GetSpawnBoss() { return nullptr; }
    virtual void SetSpawnFlgAndTimeReset() { isEnemySapwn = false; }
    virtual void ExpUpdate(uint32_t /*exp*/) {}
    virtual void MaouLvup() {}
    virtual void LvupComp() { isLvupStop = false; }
};
