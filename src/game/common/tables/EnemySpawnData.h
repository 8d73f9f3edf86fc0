#pragma once
#include <cstdint>
#include <vector>

#include "game/common/state/Constants.h"
#include "game/common/tables/EnemySpawns.h"

// The stage table ("EnemySpawns"): one record per stage, at the slot GetStageCnt(area, stage).
class EnemySpawnData {
public:
    static constexpr uint8_t ONE_WAVE_MAX_SPAWN = 10;
    static constexpr size_t SLOT_COUNT = Constants::STAGE_MAX + Constants::EXTRA_MAX + 1;
    static inline std::vector<EnemySpawns> StageAreaData;

    // The start-up hook: reads "EnemySpawns".
    static void Load();

    // The stage's record; an empty record for a slot outside the table.
    static const EnemySpawns& GetEnemys(uint8_t area, uint8_t stage);
    static float GetSpawnTime(uint8_t area, uint8_t stage) { return GetEnemys(area, stage).SpawnTiming; }
    static uint8_t GetBossCnt(uint8_t area, uint8_t stage) { return GetEnemys(area, stage).BossCnt; }
    static uint32_t GetClearBonus(uint8_t area, uint8_t stage) { return GetEnemys(area, stage).ClearBonus; }
    static uint32_t GetIdleMP(uint8_t area, uint8_t stage) { return GetEnemys(area, stage).IdleMP; }
    static int ClearGotMP(uint8_t area, uint8_t stage) { return GetEnemys(area, stage).GotMp; }
    static int ClearTime(uint8_t area, uint8_t stage) { return GetEnemys(area, stage).ClearTime; }
    static bool GetisThisStageSpawnEnemy(uint8_t area, uint8_t stage, Constants::CharacterID cid);
    static int GetMaxWave(uint8_t area, uint8_t stage);

    static void ResetForTests();
};
