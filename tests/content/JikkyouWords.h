#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"

namespace content {

// One row of the commentary table, read the way the battle's commentary reads it: the speaker,
// the face shown beside the line, when the line is said, and the line itself.
struct JikkyouWords {
    int Character = 0;
    uint8_t Icon = 0;
    uint8_t Pattern = 0;
    std::string Serif;
};

JSON_RECORD(JikkyouWords, Character, Icon, Pattern, Serif)

}  // namespace content
