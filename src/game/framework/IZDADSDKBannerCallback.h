#pragma once
#include <string>

// Receiver of the Android advertising plug-in's banner results.
class IZDADSDKBannerCallback {
public:
    virtual ~IZDADSDKBannerCallback() = default;
    virtual void onBannerLoaded(const std::string& msg) = 0;
    virtual void onBannerShow(const std::string& msg) = 0;
    virtual void onBannerClose(const std::string& msg) = 0;
    virtual void onBannerError(const std::string& msg) = 0;
};
