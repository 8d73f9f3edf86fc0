#pragma once
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "game/common/state/Constants.h"
#include "platform/haptics/HapticPatterns.h"

// The state that outlives every scene: the stage being played, the battle kind, the last
// battle's gain, start-up and story flags, the frame rate every step count rests on, and the
// developer switches. All members are static. A Main component on a persistent object, made
// by the start-up hook, only forwards the application's pause reports to OnApplicationPauseHook.
class Main : public engine::Component {
public:
    enum class BattleMode : uint8_t { Normal = 0, Challenge = 1 };

    static inline float BlackoutTime = 1.0f;
    static inline engine::Vector2 TargetSize{750.0f, 1334.0f};
    static inline int fps = 30;
    static inline bool isAutoBattle = false;
    static inline bool isDebugSkillNoDelay = false;
    static inline uint32_t prevGotMP = 0;
    static inline bool isAudioResetReserve = false;
    static inline BattleMode currentBattleMode = BattleMode::Normal;
    static inline Constants::ChallengeMode challengeMode = Constants::ChallengeMode::OneFiveMin;
    static inline uint8_t currentArea = 1;
    static inline uint8_t currentStage = 1;
    static inline bool isFirstClear = false;
    static inline bool isClearStoryStart = false;
    static inline bool isStart = true;
    static inline float sceneChangeInterval = 0.0f;
    // The time scale when the application paused; none before the first pause.
    static inline std::optional<float> ChudanTimeScale;

    static bool isNormalBattle() { return currentBattleMode == BattleMode::Normal; }
    static bool isChallengeBattle() { return currentBattleMode == BattleMode::Challenge; }
    static void SetNormalBattle() { currentBattleMode = BattleMode::Normal; }
    static void SetChallengeBattle() { currentBattleMode = BattleMode::Challenge; }

    static void NextStageSet(uint8_t nextArea, uint8_t nextStage);
    static void ClearStoryStartSet() { isClearStoryStart = true; }
    static void ClearStoryStartReset() { isClearStoryStart = false; }
    static void EndIsStart() { isStart = false; }

    // Plays a preset pattern when the saved vibration option is on and the device has haptics.
    static void VibrateStart(platform::HapticPatterns::PresetType hapticPattern);
    static void VibrateStop();

    static int currentFPS() { return fps; }
    static Constants::ChallengeMode GetChallengeMode() { return challengeMode; }
    static void SetChallengeMode(Constants::ChallengeMode mode) { challengeMode = mode; }
    static bool GetIsFirstClear() { return isFirstClear; }
    static bool GetIsClearStoryStart() { return isClearStoryStart; }
    static uint8_t CurrentAreaNo() { return currentArea; }
    static uint8_t CurrentStageNo() { return currentStage; }
    static bool GetisStart() { return isStart; }
    // A Main component in the loaded scenes, if any.
    static Main* Instance();

    // Run once after the first scene's wake-up calls: frame rate, saved state, developer switches.
    static void StartupHook();
    // The application going to the background (true) and coming back (false).
    static void OnApplicationPauseHook(bool pauseStatus);

    static void ResetForTests();

    void OnApplicationPause(bool paused) override { OnApplicationPauseHook(paused); }
};
