#pragma once
#include <string>

#include "engine/core/JsonUtility.h"

namespace platform {

// Appends one compact JSON object a line to a file in the persistent data folder, so a person
// can read what the analytics stand-ins were sent.
class JsonLinesLog {
public:
    static void Append(const std::string& fileName, const engine::Json& line);
};

}  // namespace platform
