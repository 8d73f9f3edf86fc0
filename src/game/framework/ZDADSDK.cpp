/*
 * Sends ad requests to the Android plug-in and turns its answers into calls on the game side.
 * Requests go through CallBridge, which logs a failure instead of throwing it. Interstitial and
 * video shows meet in ShowFullScreen, which stores one callback pair and marks the screen as
 * taken. The plug-in's messages enter through OnAndroidMessage, and the close or failure message
 * frees the screen and runs the matching callback. The component registers itself in Awake, and
 * Instance creates it when none is live.
 */
#include "game/framework/ZDADSDK.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "platform/android/AndroidJavaObject.h"
#include "platform/android/AndroidNames.h"

using platform::AndroidJavaObject;
using platform::AndroidNames;

namespace {

// Asks for the plug-in's instance anew on each call, so no Java reference is kept here between
// calls.
AndroidJavaObject SharedBridge() {
    AndroidJavaObject bridge{std::string(AndroidNames::kAdBridgeClass)};
    return bridge.CallStatic<AndroidJavaObject>("GetInstance");
}

// The lambdas passed in also fetch the bridge, so an exception from that lookup is logged here
// just like one from the method itself.
template <typename F>
bool Guarded(const std::string& method, F&& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error("ZDADSDK: " + method + " failed: " + e.what());
        return false;
    }
}

}  // namespace

bool ZDADSDK::CallBridge(const std::string& method) {
    return Guarded(method, [&] { SharedBridge().Call(method); });
}

// The overloads with arguments are defined here and not in the header, so only this source file
// can instantiate them.
template <typename A>
bool ZDADSDK::CallBridge(const std::string& method, const A& arg) {
    return Guarded(method, [&] { SharedBridge().Call(method, arg); });
}

template <typename A, typename B>
bool ZDADSDK::CallBridge(const std::string& method, const A& a, const B& b) {
    return Guarded(method, [&] { SharedBridge().Call(method, a, b); });
}

ZDADSDK* ZDADSDK::Instance() {
    if (ZDADSDK* live = s_instance.get(); live && !live->IsDestroying()) return live;
    engine::GameObject* go = engine::GameObject::Create(AndroidNames::kAdReceiverObject);
    ZDADSDK* made = go->AddComponent<ZDADSDK>();
    // Awake may have registered an instance by now; the new component is returned only when
    // nothing is registered.
    ZDADSDK* registered = s_instance.get();
    return registered ? registered : made;
}

// Asking creates the component when there is none. The flag tells that Awake has run, not that the
// plug-in's initialize was called.
bool ZDADSDK::Initialized() { return Instance()->m_bInitialized; }

// A second component destroys its whole game object and leaves its m_bInitialized false. A
// registered one that is already being destroyed does not block its successor.
void ZDADSDK::Awake() {
    if (ZDADSDK* live = s_instance.get(); live && live != this && !live->IsDestroying()) {
        engine::Object::Destroy(gameObject());
        return;
    }
    s_instance = this;
    engine::Object::DontDestroyOnLoad(gameObject());
    m_bInitialized = true;
}

void ZDADSDK::OnEnable() {
    if (IsDestroying()) return;
    if (!s_instance.get()) s_instance = this;
}

// A destroyed duplicate must not clear the registration of the component that stays.
void ZDADSDK::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

void ZDADSDK::Initialize() { CallBridge("initialize"); }

void ZDADSDK::SetBannerLayoutGravity(int gravity) { CallBridge("setBannerLayoutGravity", static_cast<int32_t>(gravity)); }

void ZDADSDK::ShowBannerAd() { CallBridge("showBannerAd"); }

void ZDADSDK::HideBannerAd() { CallBridge("hideBannerAd"); }

void ZDADSDK::ShowFullScreen(const std::string& method, Callback success, Callback failure) {
    if (adOnScreen_) {
        // One callback pair serves every full-screen ad, and results do not say which ad they
        // are for: the ad on screen keeps the pair and this one fails on its own.
        engine::Log::Info("ZDADSDK: " + method + " refused, another ad is on screen");
        if (failure) failure();
        return;
    }
    // The pair and the flag are set before the bridge call because a failed call runs
    // onShowFailedCallback at once; set afterwards, the flag would stay true and later shows would
    // be refused.
    successAction = std::move(success);
    failAction = std::move(failure);
    adOnScreen_ = true;
    // A show the plug-in cannot even be asked for counts as an ad that cannot be shown.
    if (!CallBridge(method)) onShowFailedCallback("bridge call failed");
}

void ZDADSDK::ShowInterstitialAd(Callback success, Callback failure) {
    ShowFullScreen("showInterstitialAd", std::move(success), std::move(failure));
}

void ZDADSDK::ShowVideoAd(Callback success, Callback failure) {
    ShowFullScreen("showVideoAd", std::move(success), std::move(failure));
}

void ZDADSDK::ShowInterstitialAdWithTimeInterval(Callback success, Callback failure) {
    ShowFullScreen("showInterstitialAdWithTimeInterval", std::move(success), std::move(failure));
}

// A null map sends an empty string, while an empty map sends {}. A map holding level = 3 sends
// {"level":"3"}, the value still a string.
void ZDADSDK::ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap) {
    std::string json;
    if (valueMap) {
        engine::Json j = engine::Json::object();
        for (auto& [k, v] : *valueMap) j[k] = v;
        json = j.dump();
    }
    CallBridge("reportCustomEvent", eventId, json);
}

void ZDADSDK::EnableDebugOutput() { CallBridge("enableDebugOutput"); }

void ZDADSDK::ShowTestPanel() { CallBridge("showTestPanel"); }

void ZDADSDK::onShowSuccessCallback(const std::string&) {}

void ZDADSDK::onShowFailedCallback(const std::string&) {
    engine::Log::Info("onShowFailedCallback");
    adOnScreen_ = false;
    // Both members are emptied before the callback runs, so it can start another show without its
    // new pair being wiped. A moved-from std::function has an unspecified state, hence the
    // explicit nullptr.
    Callback fail = std::move(failAction);
    failAction = nullptr;
    successAction = nullptr;
    if (fail) fail();
    else engine::Log::Info("onShowFailedCallback - failAction is null");
}

void ZDADSDK::onADCompleteCallback(const std::string&) { engine::Log::Info("onADCompleteCallback"); }

void ZDADSDK::onADClickCallback(const std::string&) { engine::Log::Info("onADClickCallback"); }

// Success is reported at close, not at onADCompleteCallback, which only logs.
void ZDADSDK::onADCloseCallback(const std::string&) {
    engine::Log::Info("onADCloseCallback");
    adOnScreen_ = false;
    Callback success = std::move(successAction);
    successAction = nullptr;
    failAction = nullptr;
    if (success) success();
}

void ZDADSDK::onBannerLoadedCallback(const std::string&) {}

// The listener is a raw pointer, so it has to be replaced or set to null before the object behind
// it dies. Banner messages leave the full-screen state alone.
void ZDADSDK::onBannerShowCallback(const std::string& msg) {
    if (bannerListener) bannerListener->onBannerShow(msg);
}

void ZDADSDK::onBannerCloseCallback(const std::string& msg) {
    if (bannerListener) bannerListener->onBannerClose(msg);
}

void ZDADSDK::onBannerErrorCallback(const std::string& msg) {
    if (bannerListener) bannerListener->onBannerError(msg);
}

bool ZDADSDK::OnAndroidMessage(const std::string& method, const std::string& argument) {
    using Handler = void (ZDADSDK::*)(const std::string&);
    static const std::map<std::string, Handler> kHandlers = {
        {"onShowSuccessCallback", &ZDADSDK::onShowSuccessCallback},
        {"onShowFailedCallback", &ZDADSDK::onShowFailedCallback},
        {"onADCompleteCallback", &ZDADSDK::onADCompleteCallback},
        {"onADClickCallback", &ZDADSDK::onADClickCallback},
        {"onADCloseCallback", &ZDADSDK::onADCloseCallback},
        {"onBannerLoadedCallback", &ZDADSDK::onBannerLoadedCallback},
        {"onBannerShowCallback", &ZDADSDK::onBannerShowCallback},
        {"onBannerCloseCallback", &ZDADSDK::onBannerCloseCallback},
        {"onBannerErrorCallback", &ZDADSDK::onBannerErrorCallback},
    };
    // Names match exactly, case included. True says only that a handler ran, not that an ad
    // succeeded.
    auto it = kHandlers.find(method);
    if (it == kHandlers.end()) return false;
    (this->*(it->second))(argument);
    return true;
}
