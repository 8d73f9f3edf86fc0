/*
 * Pauses the playing sources on the pause event and resumes those same sources on the live event.
 * held_ links the two: PauseSound fills it and RevertSound empties it, so a source that was
 * already silent at the pause is not resumed.
 */
#include "game/framework/SoundPauseComponents.h"

#include "engine/core/Log.h"
#include "game/framework/GameEventMgr.h"
#include "game/framework/TGlobalEvents.h"

void SoundPauseComponents::RegisterEvents() {
    auto bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE), TEventLayer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE), TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::UnRegisterEvents() {
    auto bus = GameEventMgr::Instance();
    // A newly built OnEvent matches the subscribed one because equality compares object and
    // method. Key and layer must stay the same as in RegisterEvents.
    bus->Unsubscribe(TGlobalEvents::PAUSE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_PAUSE), TEventLayer::AUDIO_EVT);
    bus->Unsubscribe(TGlobalEvents::LIVE_GAME, OnEvent(this, &SoundPauseComponents::SEND_GAME_LIVE), TEventLayer::AUDIO_EVT);
}

void SoundPauseComponents::SEND_GAME_PAUSE(int, const EventParams&) {
    engine::Log::Warning("SoundPauseEvents::SEND_GAME_PAUSE");
    PauseSound();
}

void SoundPauseComponents::SEND_GAME_LIVE(int, const EventParams&) {
    engine::Log::Warning("SoundPauseEvents::SEND_GAME_LIVE");
    RevertSound();
}

void SoundPauseComponents::PauseSound() {
    for (auto& source : CAudiosources) {
        engine::AudioSource* s = source.get();
        if (!s || !s->isPlaying()) continue;
        s->Pause();
        held_.push_back(source);
    }
}

void SoundPauseComponents::RevertSound() {
    for (auto& source : held_)
        if (engine::AudioSource* s = source.get()) s->UnPause();
    held_.clear();
}
