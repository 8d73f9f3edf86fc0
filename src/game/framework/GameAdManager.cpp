/*
 * Routes banner, interstitial and video calls to the plug-in the ad manager returns for that
 * format, asking for it anew each time. Init must run before RequestAds and ShowInterstitial,
 * which log and return without it. Interstitials and videos are recorded from the success
 * callbacks handed to the plug-in, so a show is counted when the plug-in reports it, not when it
 * is asked for.
 */
#include "game/framework/GameAdManager.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/framework/XPlayerPrefs.h"
#include "game/framework/ZendriksAdMgr.h"
#include "game/framework/ZendriksTrackerMgr.h"

namespace {

ZendriksAdMgr* Ads() { return ZendriksAdMgr::Instance(); }

void RecordShown(ADAnalyticsType type) { ZendriksTrackerMgr::Instance()->GetPlugin()->OnRecordAdEvent(type, true); }

// The caller's two callbacks for one video, held as long as the plug-in holds the wrappers.
struct VideoContext {
    GameAdManager::Callback tempSuccessAction;
    GameAdManager::Callback failAction;
};

}  // namespace

void GameAdManager::Init() {
    engine::Log::Info("GameAdManager init");
    // Must be set before RequestAds below, which returns early while the flag is false.
    isInit = true;
    Ads()->Init();
    RequestAds();
}

void GameAdManager::RequestAds() {
    if (!isInit) {
        engine::Log::Error("GameAdManager is not init, return");
        return;
    }
    engine::Log::Info("GameAdManager RequestAds");
    Ads()->GetBannerPlugin()->SetBannerLayout(static_cast<int>(ZendriksAdBannerGravity::BOTTOM), 320, 50);
    Ads()->GetBannerPlugin()->RequestBanner();
    Ads()->GetInstPlugin()->RequestInterstitial();
    Ads()->GetRewardPlugin()->RequestReward();
}

void GameAdManager::ShowBanner() {
    engine::Log::Info("[GameAdManager]Show Banner ad");
    Ads()->GetBannerPlugin()->ShowBanner();
}

void GameAdManager::RequestInterstitialAgain() { Ads()->GetInstPlugin()->RequestInterstitial(); }

void GameAdManager::ShowInterstitial() {
    if (!isInit) {
        engine::Log::Info("GameAdManager is not init, return");
        return;
    }
    engine::Log::Info("[GameAdManager]Show Interstitial ad");
    // Built on the first show and reused afterwards; when the plug-in calls it, the next
    // interstitial is requested.
    if (!instFailure_) instFailure_ = [] { GameAdManager::Instance()->RequestInterstitialAgain(); };
    Ads()->GetInstPlugin()->ShowInterstitial([] { RecordShown(ADAnalyticsType::INST); }, instFailure_);
}

void GameAdManager::ShowVideo(Callback tempSuccessAction, Callback failAction) {
    engine::Log::Info("[GameAdManager]Show video ad");
    ZendriksAdTemplate* reward = Ads()->GetRewardPlugin();
    if (reward->IsVideoAdAvaliable()) {
        // The parameters are moved from here, so this branch must not use them again; both lambdas
        // reach the callbacks through the shared context.
        auto context = std::make_shared<VideoContext>(VideoContext{std::move(tempSuccessAction), std::move(failAction)});
        reward->ShowRewardAd(
            [context] {
                RecordShown(ADAnalyticsType::VIDEO);
                if (context->tempSuccessAction) context->tempSuccessAction();
            },
            [context] {
                if (context->failAction) context->failAction();
            });
        return;
    }
    // No video is ready, so one is requested for a later try and the failure is reported without
    // waiting for that request.
    reward->RequestReward();
    if (failAction) failAction();
}

bool GameAdManager::IsVideoAdAvaliable() { return Ads()->GetRewardPlugin()->IsVideoAdAvaliable(); }

void GameAdManager::RemoveBanner() {
    engine::Log::Info("[GameAdManager]Remove Banner ad");
    Ads()->GetBannerPlugin()->HideBanner();
}

void GameAdManager::HideBannerForSeconds(int seconds) {
    engine::Log::Info("Hide Banner ad");
    StartCoroutine(HideBannerRoutine(seconds));
}

// Hides the banner after one frame and shows it again after the given time plus one second: 5
// keeps it hidden for about 6 seconds. Calls are not merged; each runs its own timer.
engine::Routine GameAdManager::HideBannerRoutine(int seconds) {
    co_await engine::NextFrame();
    Ads()->GetBannerPlugin()->HideBanner();
    co_await engine::WaitForSeconds(seconds);
    co_await engine::WaitForSeconds(1);
    Ads()->GetBannerPlugin()->ShowBanner();
}

// Tests and restarts the interval in one step, so a true result uses up the turn. With an interval
// of 60 and mTimeLock at 0, a call at 60.0 gives false because the comparison is strict; one at
// 60.5 gives true and moves the lock to 60.5, and the next true comes only after 120.5.
bool GameAdManager::CheckInterstitialTime() {
    int interval = XPlayerPrefs::GetInt("inst_interval", 60);
    float now = static_cast<float>(engine::Time::unscaledTime);
    if (static_cast<float>(interval) < now - mTimeLock) {
        mTimeLock = now;
        return true;
    }
    return false;
}

void GameAdManager::ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>& valueMap) {
    Ads()->GetRewardPlugin()->ReportCustomEvent(eventId, &valueMap);
}
