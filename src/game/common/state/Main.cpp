/*
 * Prepares the game at start-up and handles stage changes, vibration and application pauses,
 * working on the static state of Main. StartupHook loads the save data first, because choosing a
 * stage reads the clear record. It then creates the component through which pauses arrive at
 * OnApplicationPauseHook.
 */
#include "game/common/state/Main.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/state/StageSettings.h"
#include "engine/core/World.h"
#include "platform/haptics/Haptics.h"

void Main::NextStageSet(uint8_t nextArea, uint8_t nextStage) {
    currentArea = nextArea;
    currentStage = nextStage;
    StageSettings::StageSet(nextArea, nextStage);
    // A snapshot taken when the stage is chosen: recording a clear afterwards leaves it unchanged
    // until the next call, so it can still be asked once the battle is over.
    isFirstClear = SaveDataManager::LoadToClearStage(nextArea, nextStage) == Constants::ClearStat::None;
}

void Main::VibrateStart(platform::HapticPatterns::PresetType hapticPattern) {
    if (!SaveDataManager::LoadToisVibrate()) return;
    if (!platform::Haptics::DeviceSupportsHaptics()) return;
    platform::Haptics::PlayPreset(hapticPattern);
}

// Does not look at the saved option, so a vibration that began before the option was switched off
// can still be stopped.
void Main::VibrateStop() {
    if (platform::Haptics::DeviceSupportsHaptics()) platform::Haptics::Stop();
}

Main* Main::Instance() { return engine::FindObjectOfType<Main>(); }

void Main::StartupHook() {
    engine::Time::targetFrameRate = fps;
    SaveDataManager::SaveDataInitialize();
    if (engine::Settings::Get().isDevelopmentBuild) {
        if (KUtil::isPC()) {
            isAutoBattle = true;
            isDebugSkillNoDelay = true;
            SetChallengeBattle();
        } else {
            isAutoBattle = false;
            isDebugSkillNoDelay = false;
        }
        // Must follow SaveDataInitialize; with the lists still empty, the stage would count as not
        // yet cleared whatever the save says.
        NextStageSet(1, 3);
    } else {
        isAutoBattle = false;
        isDebugSkillNoDelay = false;
    }
    // The engine reports pauses to components only; this persistent object receives them.
    engine::GameObject* listener = engine::GameObject::Create("[Main]");
    engine::Object::DontDestroyOnLoad(listener);
    listener->AddComponent<Main>();
}

void Main::OnApplicationPauseHook(bool pauseStatus) {
    if (pauseStatus) {
        // Pausing at a time scale of 2 makes the resume set 2 again, whatever the scale was
        // changed to in between.
        ChudanTimeScale = engine::Time::timeScale;
        engine::Log::Info("アプリを中断");
    } else {
        // A resume without a recorded pause keeps the running time scale.
        if (ChudanTimeScale) engine::Time::timeScale = *ChudanTimeScale;
        engine::Log::Info("アプリを再開");
    }
}

// Puts back the initial values given in the class, so a member added there needs a line here too.
void Main::ResetForTests() {
    BlackoutTime = 1.0f;
    TargetSize = {750.0f, 1334.0f};
    fps = 30;
    isAutoBattle = false;
    isDebugSkillNoDelay = false;
    prevGotMP = 0;
    isAudioResetReserve = false;
    currentBattleMode = BattleMode::Normal;
    challengeMode = Constants::ChallengeMode::OneFiveMin;
    currentArea = 1;
    currentStage = 1;
    isFirstClear = false;
    isClearStoryStart = false;
    isStart = true;
    sceneChangeInterval = 0.0f;
    ChudanTimeScale.reset();
}
