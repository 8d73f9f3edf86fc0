#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/IZDADSDKBannerCallback.h"
#include "game/framework/IZDADSDKCallback.h"
#include "platform/android/AndroidMessageReceiver.h"

// The bridge to the publisher's Android advertising plug-in. Calls go out through the
// Android bridge to the plug-in's bridge class; results come back as messages, by method
// name, to the receiver object that carries this component.
class ZDADSDK : public engine::Component, public IZDADSDKCallback, public platform::AndroidMessageReceiver {
public:
    using Callback = std::function<void()>;
    // Banner gravity, as Android's gravity constants.
    enum ZDADBannerGravity { TOP = 48, BOTTOM = 80 };

    bool m_bInitialized = false;
    // The callbacks of the ad being shown. Both are dropped at its first result, so a repeated
    // or late result never grants a reward twice or fails an ad that already succeeded. While
    // an ad is up (asked for and not yet closed or failed) another show is refused with its own
    // failure and these stay with the ad on screen.
    Callback successAction;
    Callback failAction;
    IZDADSDKBannerCallback* bannerListener = nullptr;

    static ZDADSDK* Instance();
    static bool Initialized();

    void Initialize();
    void SetBannerLayoutGravity(int gravity);
    void ShowBannerAd();
    void HideBannerAd();
    void ShowInterstitialAd(Callback success, Callback failure);
    void ShowVideoAd(Callback success, Callback failure);
    void ShowInterstitialAdWithTimeInterval(Callback success, Callback failure);
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap);
    void EnableDebugOutput();
    void ShowTestPanel();
    void SetBannerListener(IZDADSDKBannerCallback* listener) { bannerListener = listener; }

    void onShowSuccessCallback(const std::string& msg) override;
    void onShowFailedCallback(const std::string& msg) override;
    void onADCompleteCallback(const std::string& msg) override;
    void onADClickCallback(const std::string& msg) override;
    void onADCloseCallback(const std::string& msg) override;
    void onBannerLoadedCallback(const std::string& msg);
    void onBannerShowCallback(const std::string& msg);
    void onBannerCloseCallback(const std::string& msg);
    void onBannerErrorCallback(const std::string& msg);

    bool OnAndroidMessage(const std::string& method, const std::string& argument) override;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Calls `method` on the plug-in's shared instance; false (logged) when the call failed.
    bool CallBridge(const std::string& method);
    template <typename A>
    bool CallBridge(const std::string& method, const A& arg);
    template <typename A, typename B>
    bool CallBridge(const std::string& method, const A& a, const B& b);
    void ShowFullScreen(const std::string& method, Callback success, Callback failure);

    // A full-screen ad was asked for and has not reported its close or failure yet.
    bool adOnScreen_ = false;

    static inline engine::Ref<ZDADSDK> s_instance;
};
