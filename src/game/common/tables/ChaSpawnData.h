#pragma once
#include <vector>

#include "game/common/tables/CSpawn.h"
#include "game/common/state/Constants.h"

// The hero waves of a challenge battle ("CEnePat"), loaded for every battle and stepped by the
// battle's elapsed challenge time.
class ChaSpawnData {
public:
    static inline std::vector<CSpawn> challengeSpawns;
    static inline int interval = 0;
    static constexpr float MUGEN_LOOP_TIME = 1800.0f;
    static inline int mugenLoopCnt = 0;
    static inline bool isMugenMode = false;
    static inline int prevRound = -1;
    static inline int prevIndex = -1;
    static inline bool isNextBoss = false;
    static inline bool isOnceAlerm = false;
    static inline int enemyNo = 1;
    static inline int enemyMaxNo = 1;
    static inline int bossNo = 1;
    static inline int bossMaxNo = 1;

    // Loads the rows of `cMode` and starts the wave state afresh. A mode without rows, or whose
    // first row's Interval is not above 0, is refused: the battle then spawns no hero.
    static void StageLoad(Constants::ChallengeMode cMode);
    // The wave row for the elapsed challenge time in seconds; null while no row applies.
    static const CSpawn* GetSpawns(float time);
    static float SpawnTime();
    static bool isSpawnTimeSeted() { return prevIndex >= 0; }
    static const CSpawn* GetBoss();
    static int GetEnemyNo() { return enemyNo; }
    static int GetBossNo() { return bossNo; }
    static void NextBossSet();
    static float EnemyStatusUp();

    static void ResetForTests();

private:
    static void ResetWaveState();
};
