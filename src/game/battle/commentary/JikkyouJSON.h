#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/battle/commentary/JikkyouWords.h"

// The commentary table as stored: its rows in inputData.
struct JikkyouJSON {
    std::vector<JikkyouWords> inputData;
};

JSON_RECORD(JikkyouJSON, inputData)
