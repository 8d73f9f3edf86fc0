#pragma once
#include <string_view>

#include "engine/core/Vector.h"

namespace engine {

// "#RRGGBB" or "#RRGGBBAA" as asset definitions write colours; false for anything else.
[[nodiscard]] bool ParseHexColor(std::string_view text, Color& out);

}  // namespace engine
