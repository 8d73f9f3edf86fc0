#pragma once
#include "game/framework/ZendriksAdTemplate.h"

// The ad plug-in of the editor and of formats without a network: every ad succeeds at once.
class ZendriksAdPCStub : public ZendriksAdTemplate {
public:
    void Init() override;
    void SetBannerListener(IZendriksAdBannerListener*) override {}
    void SetBannerLayout(int, int, int) override {}
    void RequestBanner() override {}
    void RequestInterstitial() override {}
    void RequestReward() override {}
    bool IsVideoAdAvaliable() override { return true; }
    void ShowRewardAd(Callback success, Callback failure) override;
    void ShowBanner() override {}
    void HideBanner() override {}
    void ShowInterstitial(Callback success, Callback failure) override;
};
