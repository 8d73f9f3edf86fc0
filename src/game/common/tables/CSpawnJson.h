/*
 * Holds the CSpawn rows under the JSON field inputData.
 */
#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/CSpawn.h"

struct CSpawnJson {
    std::vector<CSpawn> inputData;
};

JSON_RECORD(CSpawnJson, inputData)
