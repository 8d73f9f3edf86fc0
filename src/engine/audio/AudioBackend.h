#pragma once
#include <cstdint>
#include <memory>

#include "engine/audio/AudioClip.h"

namespace engine {

// Plays clips. Each play is a voice, named by an id that is never reused; a voice is active
// from its start until it ends (a clip without loop runs out) or is stopped. Volumes are 0..1.
class AudioBackend {
public:
    using VoiceId = uint64_t;
    virtual ~AudioBackend() = default;
    virtual VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // Started, not stopped and not run out (paused voices are active).
    virtual bool IsActive(VoiceId voice) = 0;
    // Called once a frame with the frame's real time.
    virtual void Update(double /*realSeconds*/) {}
    // Silences all output while the application is in the background.
    virtual void SetOutputPaused(bool /*paused*/) {}
};

}  // namespace engine
