#pragma once
#include <functional>
#include <map>
#include <string>

#include "engine/core/Routine.h"
#include "game/framework/SingletonMono.h"

class ZendriksAdTemplate;

// Banner gravity, as Android's gravity constants.
enum class ZendriksAdBannerGravity { TOP = 48, BOTTOM = 80 };

// The game's one entry to advertising: banner, interstitial and rewarded video, forwarded to
// the plug-in that the ad manager picks for each format. Successful shows are recorded with
// the analytics trackers.
class GameAdManager : public SingletonMono<GameAdManager> {
public:
    using Callback = std::function<void()>;

    bool isInit = false;
    float mTimeLock = 0;

    void Init();
    void RequestAds();
    void ShowBanner();
    void ShowInterstitial();
    // Runs `tempSuccessAction` when the plug-in reports the video closed (after recording it);
    // `failAction` when it reports the video cannot be shown, or at once, before this returns,
    // when no video is ready.
    void ShowVideo(Callback tempSuccessAction, Callback failAction);
    bool IsVideoAdAvaliable();

    void RemoveBanner();
    void HideBannerForSeconds(int seconds);
    bool CheckInterstitialTime();
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>& valueMap);
    static int InstCounter() { return 5; }

private:
    engine::Routine HideBannerRoutine(int seconds);
    void RequestInterstitialAgain();
    Callback instFailure_;
};
