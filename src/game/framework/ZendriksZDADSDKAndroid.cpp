/*
 * Passes ad requests on to the single ZDADSDK object and turns its pause and resume signals into
 * calls to ZendriksSystem. The component keeps nothing but its initialised flag.
 */
#include "game/framework/ZendriksZDADSDKAndroid.h"

#include "game/framework/ZDADSDK.h"
#include "game/framework/ZendriksSystem.h"

void ZendriksZDADSDKAndroid::Init() {
    // ZendriksAdMgr may start this one component for banner, interstitial and reward ads in turn;
    // the flag lets only the first call through.
    if (m_bInitialized) return;
    m_bInitialized = true;
    ZDADSDK::Instance()->Initialize();
}

// Any gravity other than TOP becomes BOTTOM, and the two sizes are ignored.
void ZendriksZDADSDKAndroid::SetBannerLayout(int gravity, int, int) {
    ZDADSDK::Instance()->SetBannerLayoutGravity(gravity == ZDADSDK::TOP ? ZDADSDK::TOP : ZDADSDK::BOTTOM);
}

void ZendriksZDADSDKAndroid::ShowRewardAd(Callback success, Callback failure) {
    ZDADSDK::Instance()->ShowVideoAd(std::move(success), std::move(failure));
}

void ZendriksZDADSDKAndroid::ShowBanner() { ZDADSDK::Instance()->ShowBannerAd(); }

void ZendriksZDADSDKAndroid::HideBanner() { ZDADSDK::Instance()->HideBannerAd(); }

void ZendriksZDADSDKAndroid::ShowInterstitial(Callback success, Callback failure) {
    ZDADSDK::Instance()->ShowInterstitialAd(std::move(success), std::move(failure));
}

void ZendriksZDADSDKAndroid::ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap) {
    ZDADSDK::Instance()->ReportCustomEvent(eventId, valueMap);
}

// Pauses are not counted: one SEND_GAME_LIVE ends any number of them.
void ZendriksZDADSDKAndroid::SEND_GAME_PAUSE() { ZendriksSystem::SetGamePauseActive(true); }

void ZendriksZDADSDKAndroid::SEND_GAME_LIVE() { ZendriksSystem::SetGamePauseActive(false); }
