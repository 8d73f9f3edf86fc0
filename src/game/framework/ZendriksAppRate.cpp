/*
 * Connects the game to the rating plug-in through Java calls and logs pause and focus changes.
 * Init prepares the plug-in on an Android device, does nothing on an iPhone and otherwise sets
 * isPCEditor, which makes ShowRateApp return early. Java errors are caught and logged here, so
 * neither call passes them on to the game.
 */
#include "game/framework/ZendriksAppRate.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkPlatform.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidNames.h"

using platform::AndroidJavaClass;
using platform::AndroidJavaObject;
using platform::AndroidNames;

namespace {

const bool kHooked = [] {
    engine::Engine::AddResetHook([] { ZendriksAppRate::ResetForTests(); });
    return true;
}();

// Both tests are needed: Java calls must not be tried in an editor that reports Android as its
// platform.
bool OnAndroidDevice() { return FrameworkPlatform::IsAndroid() && !FrameworkPlatform::IsEditor(); }

AndroidJavaObject Activity() {
    return AndroidJavaClass(AndroidNames::kPlayerClass).GetStatic<AndroidJavaObject>("currentActivity");
}

const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

void ZendriksAppRate::Init() {
    (void)kHooked;
    if (OnAndroidDevice()) {
        // A rating plug-in that fails must not stop the start-up that calls this.
        try {
            AndroidJavaClass rate(AndroidNames::kRateClass);
            rate.CallStatic<AndroidJavaObject>("with", Activity()).Call<AndroidJavaObject>("setRemindInterval", int32_t{1});
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("ZendriksAppRate: the rating plug-in failed: ") + e.what());
        }
        return;
    }
    if (FrameworkPlatform::IsIPhone()) return;
    isPCEditor = true;
}

// The device is tested here again, so the call does nothing off Android even when Init has not run
// and isPCEditor is still false.
void ZendriksAppRate::ShowRateApp() {
    if (isPCEditor) return;
    if (!OnAndroidDevice()) return;
    engine::Log::Warning("Show RateApp");
    try {
        AndroidJavaClass(AndroidNames::kRateClass).CallStatic<platform::JavaValue>("showRateDialogIfMeetsConditions", Activity());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("ZendriksAppRate: the rating plug-in failed: ") + e.what());
    }
}

// The argument is ignored. Pause and loss of focus both lead here, so one trip to the background
// can log the line twice.
void ZendriksAppRate::AppGoesToBackground(bool) {
    if (isPCEditor || OnAndroidDevice()) engine::Log::Info("AppGoesToBackground");
}

// Logs the new pause state followed by the last known focus state. A pause that comes before the
// first focus event prints "True  False", since isFocus starts as false.
void ZendriksAppRate::OnApplicationPause(bool state) {
    isPause = state;
    engine::Log::Warning(std::string("ZendriksAppRate OnApplicationPause: ") + Flag(isPause) + "  " + Flag(isFocus));
    if (state) AppGoesToBackground(true);
}

void ZendriksAppRate::OnApplicationFocus(bool state) {
    isFocus = state;
    engine::Log::Warning(std::string("ZendriksAppRate OnApplicationFocus: ") + Flag(isPause) + "  " + Flag(isFocus));
    if (!state) AppGoesToBackground(true);
}
