#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipDefinition.h"

namespace engine {

// A sound, synthesised from its definition (on first use) as 16-bit stereo at 44100 Hz.
class AudioClip {
public:
    AudioClip(std::string name, ClipDefinition definition);
    // With the definition's Length() already known.
    AudioClip(std::string name, ClipDefinition definition, float length);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    int frequency() const;
    int channels() const;
    const ClipDefinition& definition() const { return definition_; }
    // Interleaved samples; made on first call.
    const std::vector<int16_t>& samples() const;

    // The clip of that name from the definitions in assets/sounds/ (shared, made once);
    // null, with an error line, when there is none.
    static std::shared_ptr<AudioClip> Load(const std::string& name);

private:
    std::string name_;
    ClipDefinition definition_;
    float length_ = 0;
    mutable std::vector<int16_t> samples_;
    mutable bool rendered_ = false;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace engine
