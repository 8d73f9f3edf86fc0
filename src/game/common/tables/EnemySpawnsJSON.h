/*
 * Wraps the stage rows under inputData, which EnemySpawnData::Load has TableReader fill.
 */
#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/EnemySpawns.h"

struct EnemySpawnsJSON {
    std::vector<EnemySpawns> inputData;
};

JSON_RECORD(EnemySpawnsJSON, inputData)
