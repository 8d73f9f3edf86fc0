#pragma once
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/IGameEventReceiver.h"
#include "game/framework/OnEvent.h"

// Holds its audio sources still while the framework pauses the game (PAUSE_GAME, audio layer)
// and lets them go on when it resumes (LIVE_GAME): the sources that were sounding stop where
// they are and continue from there, as a pitch of 0 and then 1 would make them.
class SoundPauseComponents : public engine::Component, public IGameEventReceiver {
public:
    std::vector<engine::Ref<engine::AudioSource>> CAudiosources;

    void Awake() override { RegisterEvents(); }
    void OnDestroy() override { UnRegisterEvents(); }
    void RegisterEvents() override;
    void UnRegisterEvents() override;

    void SEND_GAME_PAUSE(int key, const EventParams& paramList);
    void SEND_GAME_LIVE(int key, const EventParams& paramList);

private:
    void PauseSound();
    void RevertSound();
    std::vector<engine::Ref<engine::AudioSource>> held_;
};
