/*
 * Simulates playback by bookkeeping: Play puts a voice in a map, Update adds frame time to its
 * position, and the voice is erased when it runs out or is stopped. Calls that change a voice also
 * append to the event list, while calls for unknown ids or without effect leave no trace.
 */
#include "engine/audio/null/NullAudioBackend.h"

namespace engine {

AudioBackend::VoiceId NullAudioBackend::Play(const AudioClipPtr& clip, float volume, bool loop) {
    VoiceId id = next_++;
    // The id is used up even without a clip, so the caller gets a number that is simply never
    // active.
    if (!clip) return id;
    voices_[id] = Voice{clip, volume, loop, false, 0};
    events_.push_back({AudioEvent::Kind::Play, id, clip->name(), volume, loop});
    return id;
}

void NullAudioBackend::SetVolume(VoiceId id, float volume) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.volume == volume) return;
    it->second.volume = volume;
    events_.push_back({AudioEvent::Kind::Volume, id, it->second.clip->name(), volume, it->second.loop});
}

void NullAudioBackend::Pause(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || it->second.paused) return;
    it->second.paused = true;
    events_.push_back({AudioEvent::Kind::Pause, id, it->second.clip->name(), it->second.volume, it->second.loop});
}

void NullAudioBackend::Resume(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end() || !it->second.paused) return;
    it->second.paused = false;
    events_.push_back({AudioEvent::Kind::Resume, id, it->second.clip->name(), it->second.volume, it->second.loop});
}

void NullAudioBackend::Stop(VoiceId id) {
    auto it = voices_.find(id);
    if (it == voices_.end()) return;
    // Recorded before the erase, because the event copies the voice's clip name, volume and loop
    // flag.
    events_.push_back({AudioEvent::Kind::Stop, id, it->second.clip->name(), it->second.volume, it->second.loop});
    voices_.erase(it);
}

bool NullAudioBackend::IsActive(VoiceId id) { return voices_.count(id) > 0; }

void NullAudioBackend::Update(double seconds) {
    // Paused output freezes all voices, whatever their own pause flag says.
    if (outputPaused_) return;
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += seconds;
        // The tolerance absorbs rounding in summed frame times: ten steps of 0.1 add up to
        // slightly less than 1.0, yet must end a one second clip. Running out adds no Stop event,
        // and a looping voice stays until Stop.
        if (!v.loop && v.position >= v.clip->length() - 1e-9) it = voices_.erase(it);
        else ++it;
    }
}

std::vector<std::string> NullAudioBackend::PlayedClips() const {
    std::vector<std::string> out;
    for (auto& e : events_)
        if (e.kind == AudioEvent::Kind::Play) out.push_back(e.clip);
    return out;
}

float NullAudioBackend::VolumeOf(VoiceId id) const {
    auto it = voices_.find(id);
    return it == voices_.end() ? 0 : it->second.volume;
}

bool NullAudioBackend::IsPaused(VoiceId id) const {
    auto it = voices_.find(id);
    return it != voices_.end() && it->second.paused;
}

}  // namespace engine
