#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/common/state/Constants.h"

// One line of battle commentary: who says it, with which face, on which occasion.
struct JikkyouWords {
    Constants::CharacterID Character = Constants::CharacterID::None;
    uint8_t Icon = 1;
    uint8_t Pattern = 1;
    std::string Serif;
};

JSON_RECORD(JikkyouWords, Character, Icon, Pattern, Serif)
