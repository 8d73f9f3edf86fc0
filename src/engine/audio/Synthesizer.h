#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/ClipDefinition.h"

namespace engine {

// Renders a placeholder sound: 16-bit stereo samples at 44100 Hz, interleaved.
class Synthesizer {
public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kChannels = 2;
    // `seed` fixes the noise, so a clip sounds the same every time.
    static std::vector<int16_t> Render(const ClipDefinition& def, uint32_t seed);
};

}  // namespace engine
