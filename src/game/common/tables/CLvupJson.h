/*
 * Holds the CLvup rows under the JSON field inputData.
 */
#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/CLvup.h"

struct CLvupJson {
    std::vector<CLvup> inputData;
};

JSON_RECORD(CLvupJson, inputData)
