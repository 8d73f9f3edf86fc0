/*
 * Starts the trackers and switches the game between paused and running through two static values,
 * the pause flag and the kept time scale.
 */
#include "game/framework/ZendriksSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/framework/GameEventMgr.h"
#include "game/framework/TGlobalEvents.h"
#include "game/framework/ZendriksTrackerMgr.h"

namespace {
const bool kHooked = [] {
    engine::Engine::AddResetHook([] { ZendriksSystem::ResetForTests(); });
    return true;
}();
}  // namespace

void ZendriksSystem::InitAllSystem() { ZendriksTrackerMgr::Instance()->Init(); }

void ZendriksSystem::SetGamePauseActive(bool pause) {
    if (pause) {
        // Read before the flag is set, so a repeated pause does not keep the 0 of the first. With
        // a scale of 2, two pauses keep 2 and one resume restores it.
        bool wasPaused = isGamePause;
        isGamePause = true;
        GameEventMgr::Instance()->Send(TGlobalEvents::PAUSE_GAME, TEventLayer::AUDIO_EVT);
        if (!wasPaused) timeScale = engine::Time::timeScale;
        engine::Time::timeScale = 0;
    } else {
        float scale = timeScale;
        isGamePause = false;
        // Time runs again before LIVE_GAME goes out, so its listeners already see the restored
        // scale and a cleared pause flag.
        engine::Time::timeScale = scale;
        GameEventMgr::Instance()->Send(TGlobalEvents::LIVE_GAME, TEventLayer::AUDIO_EVT);
    }
}

void ZendriksSystem::ResetForTests() {
    (void)kHooked;
    isGamePause = false;
    timeScale = 1;
}
