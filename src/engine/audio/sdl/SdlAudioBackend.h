#pragma once
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/sdl/SdlDeleter.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

// Plays through SDL2_mixer: every voice on a mixer channel of its own, clips converted once to
// the device's format and kept while the backend lives.
class SdlAudioBackend : public AudioBackend {
public:
    // Opens the audio device; null (and a log line) when there is none.
    static std::unique_ptr<SdlAudioBackend> Open();
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const AudioClipPtr& clip, float volume, bool loop) override;
    void SetVolume(VoiceId voice, float volume) override;
    void Pause(VoiceId voice) override;
    void Resume(VoiceId voice) override;
    void Stop(VoiceId voice) override;
    bool IsActive(VoiceId voice) override;
    void SetOutputPaused(bool paused) override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* ChunkFor(const AudioClipPtr& clip);
    int FreeChannel();
    int ChannelOf(VoiceId voice);

    struct Chunk {
        AudioClipPtr clip;
        std::vector<uint8_t> bytes;
        SdlPtr<Mix_Chunk> chunk;  // reads `bytes` (or the clip's samples), so it is freed first
    };
    struct Owner {
        VoiceId voice = 0;
        bool paused = false;
    };
    std::shared_ptr<SdlLibraries> libs_ = SdlLibraries::Acquire();
    std::map<const AudioClip*, Chunk> chunks_;
    std::vector<Owner> channels_;
    VoiceId next_ = 1;
    int frequency_ = 44100;
    uint16_t format_ = 0;
    int deviceChannels_ = 2;
    bool outputPaused_ = false;
    bool subsystemStarted_ = false;
};

}  // namespace engine
