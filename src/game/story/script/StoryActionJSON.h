#pragma once
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/story/script/StoryAction.h"

// A story script as stored: the actions in the order the script lists them.
struct StoryActionJSON {
    std::vector<StoryAction> inputData;
};

JSON_RECORD(StoryActionJSON, inputData)
