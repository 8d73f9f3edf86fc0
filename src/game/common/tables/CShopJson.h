/*
 * Holds the CShop rows under the JSON field inputData.
 */
#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/CShop.h"

struct CShopJson {
    std::vector<CShop> inputData;
};

JSON_RECORD(CShopJson, inputData)
