#pragma once
#include <string>

// The results the Android advertising plug-in sends for interstitials and videos.
class IZDADSDKCallback {
public:
    virtual ~IZDADSDKCallback() = default;
    virtual void onShowSuccessCallback(const std::string& msg) = 0;
    virtual void onShowFailedCallback(const std::string& msg) = 0;
    virtual void onADCompleteCallback(const std::string& msg) = 0;
    virtual void onADClickCallback(const std::string& msg) = 0;
    virtual void onADCloseCallback(const std::string& msg) = 0;
};
