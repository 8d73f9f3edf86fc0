#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/tables/Status.h"

// The rows of the figure status table as the text asset holds them.
struct JsonData {
    std::vector<Status> inputData;
};

JSON_RECORD(JsonData, inputData)
