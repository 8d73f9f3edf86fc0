/*
 * Wraps the experience rows under inputData, the field that holds a table's row list.
 */
#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/EXPData.h"

struct EXPDataJson {
    std::vector<EXPData> inputData;
};

JSON_RECORD(EXPDataJson, inputData)
