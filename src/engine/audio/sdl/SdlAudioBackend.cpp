/*
 * Maps voice ids to mixer channels through `channels_`, whose index is the channel number and
 * whose entry names the voice that last started there. Play fetches or converts the clip's chunk,
 * claims an idle channel and records the owner; the other calls look the channel up again by id.
 * Ids are not reused, so one whose channel has passed to a newer voice finds nothing and its calls
 * do nothing. A voice's own pause and the pause of the whole output are kept apart, and a channel
 * runs only when neither holds.
 */
#include "engine/audio/sdl/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstring>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open() {
    auto b = std::unique_ptr<SdlAudioBackend>(new SdlAudioBackend());
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silently");
            return nullptr;
        }
        // Remembered so that only a subsystem started here is shut down here.
        b->subsystemStarted_ = true;
    }
    if (Mix_OpenAudio(Synthesizer::kSampleRate, AUDIO_S16SYS, Synthesizer::kChannels, 1024) != 0) {
        Log::Warning(std::string("Audio: cannot open the sound device (") + Mix_GetError() + "); playing silently");
        if (b->subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Returning destroys `b`, and its destructor would otherwise quit the subsystem a second
        // time.
        b->subsystemStarted_ = false;
        return nullptr;
    }
    int channels = 0;
    // The device may have opened with other values than requested; ChunkFor converts to what is
    // reported here.
    Mix_QuerySpec(&b->frequency_, &b->format_, &channels);
    b->deviceChannels_ = channels;
    b->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(32)));
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Channels read chunk memory while they play, so they are halted before the chunks go, and the
    // chunks are freed while the mixer is still open.
    Mix_HaltChannel(-1);
    chunks_.clear();
    Mix_CloseAudio();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClipPtr& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) return it->second.chunk.get();
    Chunk c;
    // Holding the clip keeps its address, the map's key, from being reused by another clip.
    c.clip = clip;
    const auto& s = clip->samples();
    size_t len = s.size() * sizeof(int16_t);
    SDL_AudioCVT cvt;
    int need = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(Synthesizer::kChannels), Synthesizer::kSampleRate,
                                 format_, static_cast<Uint8>(deviceChannels_), frequency_);
    if (need < 0) {
        Log::Error(std::string("Audio: cannot convert ") + clip->name() + ": " + SDL_GetError());
        // The entry without a chunk is kept, so later plays of this clip return null without
        // trying or logging again.
        chunks_[clip.get()] = std::move(c);
        return nullptr;
    }
    Uint8* data = nullptr;
    size_t outLen = len;
    if (need == 0) {
        // Already the device's format: the mixer reads the clip's own samples (kept alive here).
        data = reinterpret_cast<Uint8*>(const_cast<int16_t*>(s.data()));
    } else {
        // Conversion happens in place and may grow the data on the way, so the buffer is sized by
        // len_mult, while len_cvt gives the final length.
        c.bytes.resize(len * static_cast<size_t>(cvt.len_mult) + 16);
        std::memcpy(c.bytes.data(), s.data(), len);
        cvt.buf = c.bytes.data();
        cvt.len = static_cast<int>(len);
        SDL_ConvertAudio(&cvt);
        outLen = static_cast<size_t>(cvt.len_cvt);
        data = c.bytes.data();
    }
    // The chunk points at `data` without copying it. Moving `c` into the map keeps the vector's
    // heap buffer, so that pointer stays valid.
    c.chunk.reset(Mix_QuickLoad_RAW(data, static_cast<Uint32>(outLen)));
    Mix_Chunk* out = c.chunk.get();
    chunks_[clip.get()] = std::move(c);
    return out;
}

int SdlAudioBackend::FreeChannel() {
    for (size_t i = 0; i < channels_.size(); ++i) {
        int ch = static_cast<int>(i);
        // A paused channel still counts as playing, so its voice is not displaced.
        if (!Mix_Playing(ch)) return ch;
    }
    // Doubles from 32 through 64 and 128 up to 256, then gives up; the first added channel has the
    // old size as its number.
    if (channels_.size() >= 256) return -1;
    int n = Mix_AllocateChannels(static_cast<int>(channels_.size() * 2));
    int first = static_cast<int>(channels_.size());
    channels_.resize(static_cast<size_t>(n));
    return first < n ? first : -1;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) {
    // 0 marks a channel without an owner, so looking it up would match an unused one.
    if (!voice) return -1;
    for (size_t i = 0; i < channels_.size(); ++i)
        if (channels_[i].voice == voice) return static_cast<int>(i);
    return -1;
}

AudioBackend::VoiceId SdlAudioBackend::Play(const AudioClipPtr& clip, float volume, bool loop) {
    VoiceId id = next_++;
    if (!clip) return id;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return id;
    int ch = FreeChannel();
    if (ch < 0) {
        Log::Warning("Audio: every channel is busy; " + clip->name() + " is not played");
        return id;
    }
    // Overwrites the finished voice that had this channel, which makes its id unknown from here
    // on.
    channels_[static_cast<size_t>(ch)] = Owner{id, false};
    // Set before playing so the first samples already have the right level; 0.5 becomes 64 of the
    // mixer's 128.
    Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        channels_[static_cast<size_t>(ch)] = Owner{};
        return id;
    }
    if (outputPaused_) Mix_Pause(ch);
    return id;
}

void SdlAudioBackend::SetVolume(VoiceId voice, float volume) {
    int ch = ChannelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::Pause(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<size_t>(ch)].paused = true;
    Mix_Pause(ch);
}

void SdlAudioBackend::Resume(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    channels_[static_cast<size_t>(ch)].paused = false;
    // While the output is paused only the flag changes; SetOutputPaused(false) then starts the
    // channel.
    if (!outputPaused_) Mix_Resume(ch);
}

void SdlAudioBackend::Stop(VoiceId voice) {
    int ch = ChannelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    channels_[static_cast<size_t>(ch)] = Owner{};
}

bool SdlAudioBackend::IsActive(VoiceId voice) {
    int ch = ChannelOf(voice);
    return ch >= 0 && Mix_Playing(ch);
}

void SdlAudioBackend::SetOutputPaused(bool paused) {
    if (paused == outputPaused_) return;
    outputPaused_ = paused;
    for (size_t i = 0; i < channels_.size(); ++i) {
        int ch = static_cast<int>(i);
        // Channels whose sound has ended keep their owner entry, so both checks are needed.
        if (!channels_[i].voice || !Mix_Playing(ch)) continue;
        if (paused) Mix_Pause(ch);
        else if (!channels_[i].paused) Mix_Resume(ch);
    }
}

}  // namespace engine
