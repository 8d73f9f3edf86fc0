#pragma once
#include "engine/core/Component.h"
#include "game/framework/IZendriksAdTemplate.h"

// The component base of the ad plug-ins.
class ZendriksAdTemplate : public engine::Component, public IZendriksAdTemplate {
public:
    virtual void ShowInterstitial(Callback success, Callback failure) = 0;
    // Passes an event to the ad side; nothing unless a plug-in overrides it.
    virtual void ReportCustomEvent(const std::string& eventId, const std::map<std::string, std::string>* valueMap) {
        (void)eventId;
        (void)valueMap;
    }

    void SetBannerAvaliable(bool value) { couldShowBanner = value; }
    void SetInterstitialAvaliable(bool value) { couldShowInterstitial = value; }
    bool CouldShowBanner() const { return couldShowBanner; }
    bool CouldShowInterstitial() const { return couldShowInterstitial; }

protected:
    bool couldShowBanner = true;
    bool couldShowInterstitial = true;
};
