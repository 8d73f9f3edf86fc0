/*
 * Wraps the cost rows under inputData, which PowerUpData::Load has TableReader fill.
 */
#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/CostList.h"

struct JsonCostData {
    std::vector<CostList> inputData;
};

JSON_RECORD(JsonCostData, inputData)
