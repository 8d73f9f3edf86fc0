/*
 * Lets calling code request and show ads without knowing which plug-in does the work. Banner
 * outcomes come back through the listener given to SetBannerListener, while a reward ad reports
 * through the two callbacks passed with the call.
 */
#pragma once
#include <functional>
#include <map>
#include <string>

#include "game/framework/IZendriksAdBannerListener.h"

// What every ad plug-in offers for the three ad formats.
class IZendriksAdTemplate {
public:
    using Callback = std::function<void()>;
    virtual ~IZendriksAdTemplate() = default;
    virtual void Init() = 0;
    virtual void SetBannerListener(IZendriksAdBannerListener* listener) = 0;
    virtual void SetBannerLayout(int gravity, int width, int height) = 0;
    virtual void RequestBanner() = 0;
    virtual void RequestInterstitial() = 0;
    virtual void RequestReward() = 0;
    virtual bool IsVideoAdAvaliable() = 0;
    virtual void ShowRewardAd(Callback success, Callback failure) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
};
