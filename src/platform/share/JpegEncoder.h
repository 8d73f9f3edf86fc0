#pragma once
#include <optional>
#include <string>

#include "engine/render/Picture.h"

namespace platform {

// Encodes a captured picture as a JPEG file image, as the engine's texture encoder would.
class JpegEncoder {
public:
    // None (and a log line) when the picture is empty or cannot be encoded.
    static std::optional<std::string> Encode(const engine::Picture& picture, int quality = 75);
};

}  // namespace platform
