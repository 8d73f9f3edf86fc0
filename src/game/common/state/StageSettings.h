#pragma once
#include <cstdint>

// Per-stage hook run when the next stage is chosen; no stage needs settings of its own yet.
class StageSettings {
public:
    static void StageSet(uint8_t area, uint8_t stage);
};
