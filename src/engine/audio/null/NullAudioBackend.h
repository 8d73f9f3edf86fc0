#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

// What the null backend saw, in order.
struct AudioEvent {
    enum class Kind { Play, Volume, Pause, Resume, Stop } kind = Kind::Play;
    AudioBackend::VoiceId voice = 0;
    std::string clip;
    float volume = 0;
    bool loop = false;
};

// Plays nothing, records everything; voices run out after their clip's length of frame time.
class NullAudioBackend : public AudioBackend {
public:
    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsActive(VoiceId voice) override;
    void Update(double realSeconds) override;
    void SetOutputPaused(bool paused) override { outputPaused_ = paused; }

    const std::vector<AudioEvent>& events() const { return events_; }
    // Names of the clips started, in order.
    std::vector<std::string> PlayedClips() const;
    // The present volume of a voice (0 when it is not active).
    float VolumeOf(VoiceId voice) const;
    bool IsPaused(VoiceId voice) const;
    size_t ActiveVoices() const { return voices_.size(); }
    bool outputPaused() const { return outputPaused_; }
    void ClearEvents() { events_.clear(); }

private:
    struct Voice {
        AudioClipPtr clip;
        float volume = 0;
        bool loop = false;
        bool paused = false;
        double position = 0;
    };
    std::map<VoiceId, Voice> voices_;
    std::vector<AudioEvent> events_;
    VoiceId next_ = 1;
    bool outputPaused_ = false;
};

}  // namespace engine
