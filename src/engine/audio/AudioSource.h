#pragma once
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

// A sound player on an object: its clip (Play, Pause, UnPause, Stop, isPlaying) and one-shot
// sounds over it (PlayOneShot with a volume scale, which Pause and Stop also reach). Volumes
// are clamped to 0..1; a volume change also reaches what is already sounding. Disabling or
// destroying the source stops it.
class AudioSource : public Component {
public:
    AudioClipPtr clip;
    bool loop = false;

    float volume() const { return volume_; }
    void SetVolume(float v);
    float GetVolume() const { return volume_; }

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    // The clip sounds (not paused, not ended).
    bool isPlaying() const;
    void PlayOneShot(const AudioClipPtr& clip, float volumeScale = 1);

    void OnDisable() override { Stop(); }
    void OnDestroy() override { Stop(); }

private:
    struct OneShot {
        AudioBackend::VoiceId voice;
        float scale;
    };
    void Prune();
    float volume_ = 1;
    AudioBackend::VoiceId voice_ = 0;
    bool paused_ = false;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
