/*
 * Drives voices of the current audio backend: one main voice for the clip and a list of one-shot
 * voices beside it. The list can hold ids of voices that have ended by themselves, so volume
 * changes, pausing, resuming and new one-shots prune it first, while stopping empties it. A main
 * voice id of 0 means that there is no clip voice to act on.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// NaN fails both range tests and v == v, so it becomes 0.
float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : (v == v ? v : 0)); }
}  // namespace

void AudioSource::Prune() {
    auto& b = AudioSystem::backend();
    std::erase_if(oneShots_, [&](const OneShot& o) { return !b.IsActive(o.voice); });
}

void AudioSource::SetVolume(float v) {
    volume_ = Clamp01(v);
    auto& b = AudioSystem::backend();
    if (voice_) b.SetVolume(voice_, volume_);
    Prune();
    // Scales are kept unclamped: volume 0.5 with scale 1.5 gives 0.75, and raising the volume to 1
    // clamps the product to 1.
    for (auto& o : oneShots_) b.SetVolume(o.voice, Clamp01(volume_ * o.scale));
}

void AudioSource::Play() {
    auto& b = AudioSystem::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    if (!clip) return;
    voice_ = b.Play(clip, volume_, loop);
}

void AudioSource::Pause() {
    auto& b = AudioSystem::backend();
    Prune();
    if (voice_ && b.IsActive(voice_)) b.Pause(voice_);
    for (auto& o : oneShots_) b.Pause(o.voice);
    paused_ = true;
}

void AudioSource::UnPause() {
    if (!paused_) return;
    auto& b = AudioSystem::backend();
    paused_ = false;
    if (voice_ && b.IsActive(voice_)) b.Resume(voice_);
    Prune();
    for (auto& o : oneShots_) b.Resume(o.voice);
}

void AudioSource::Stop() {
    auto& b = AudioSystem::backend();
    if (voice_) b.Stop(voice_);
    voice_ = 0;
    paused_ = false;
    for (auto& o : oneShots_) b.Stop(o.voice);
    oneShots_.clear();
}

bool AudioSource::isPlaying() const {
    return voice_ && !paused_ && AudioSystem::backend().IsActive(voice_);
}

void AudioSource::PlayOneShot(const AudioClipPtr& c, float volumeScale) {
    if (!c) {
        Log::Warning("AudioSource: PlayOneShot was called without a clip");
        return;
    }
    Prune();
    auto& b = AudioSystem::backend();
    float scale = volumeScale == volumeScale ? volumeScale : 0;
    oneShots_.push_back({b.Play(c, Clamp01(volume_ * scale), false), scale});
}

}  // namespace engine
