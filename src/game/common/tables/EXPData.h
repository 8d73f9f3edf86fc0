#pragma once
#include <cstdint>

#include "engine/core/JsonUtility.h"

// Experience needed at one challenge battle level.
struct EXPData {
    uint32_t Lv = 0;
    uint32_t Exp = 0;
};

JSON_RECORD(EXPData, Lv, Exp)
