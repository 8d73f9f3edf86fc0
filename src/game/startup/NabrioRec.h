#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/kit/core/AntiAddictionKit.h"

// The start-up component of the first scene: brings the publisher framework up, switches the
// engine log, and six seconds later runs the anti-addiction kit or goes straight to the rating
// prompt. The first one lives for the whole run; a later copy destroys its own object.
class NabrioRec : public engine::Component, public aak::AntiAddictionKit::IAntiAddictionCallback {
public:
    static constexpr const char* kStartTimesKey = "APPSTART_TIMES";
    static constexpr int kMaxStartTimes = 100;

    // Scene value: keep the engine log on after start-up.
    bool LogON = true;
    // Returns to the foreground seen by the refocus callback.
    int count = 0;
    bool isShownAd = false;
    // The start count written by the last rating routine.
    static inline int app_start_times = 0;

    // The instance in use: the live one, else the first active one in the loaded scenes; none
    // logs an error.
    static NabrioRec* Instance();

    void Awake() override;

    // The delayed step: the kit and its login when the configuration switches it on, else the
    // rating routine.
    void fcm();
    void Login();
    // Waits 2 s when a network is there, then counts this start and asks for the rating prompt
    // at the sixth and seventh start.
    engine::Routine TryRateStars();

    void onAntiAddictionResult(int resultCode, const std::string& msg) override;
    void onQuitGameProcess() override;
    void OnGameRefocused();

    void ShowBanner();
    static void ShowNabrioAd() {}
    void DeleteAllRealName();
    // Development builds only: switches the log switch on.
    void DebugLogStart();

    // Forgets the instance and the start count (tests; also every engine reset).
    static void ResetForTests();

private:
    static inline engine::Ref<NabrioRec> _rec;
};
