#pragma once
#include "game/framework/ZendriksAdTemplate.h"

// The ad plug-in that forwards to the publisher's Android advertising plug-in (ZDADSDK).
class ZendriksZDADSDKAndroid : public ZendriksAdTemplate {
public:
    bool m_bInitialized = false;

    void Init() override;
    void SetBannerListener(IZendriksAdBannerListener*) override {}
    void SetBannerLayout(int gravity, int width, int height) override;
    // The Android side loads its ads itself.
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Callback success, Callback failure) override;
    void ShowBanner() override;
    void HideBanner() override;
    void ShowInterstitial(Callback success, Callback failure) override;
    void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap) override;

    void SEND_GAME_PAUSE();
    void SEND_GAME_LIVE();
};
