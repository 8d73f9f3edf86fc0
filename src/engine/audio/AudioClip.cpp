/*
 * Holds a sound's definition and length, and renders its samples the first time they are asked
 * for, keeping them for later calls.
 */
#include "engine/audio/AudioClip.h"

#include "engine/audio/SoundLibrary.h"
#include "engine/audio/Synthesizer.h"

namespace engine {

AudioClip::AudioClip(std::string name, ClipDefinition definition)
    : name_(std::move(name)), definition_(std::move(definition)), length_(definition_.Length()) {}

AudioClip::AudioClip(std::string name, ClipDefinition definition, float length)
    : name_(std::move(name)), definition_(std::move(definition)), length_(length) {}

int AudioClip::frequency() const { return Synthesizer::kSampleRate; }
int AudioClip::channels() const { return Synthesizer::kChannels; }

const std::vector<int16_t>& AudioClip::samples() const {
    if (!rendered_) {
        // The seed is a 32-bit FNV-1a hash of the name's bytes, so a clip of a given name gets the
        // same seed on each run.
        uint32_t seed = 2166136261u;
        for (unsigned char c : name_) seed = (seed ^ c) * 16777619u;
        samples_ = Synthesizer::Render(definition_, seed);
        rendered_ = true;
    }
    return samples_;
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& name) { return SoundLibrary::Clip(name); }

}  // namespace engine
