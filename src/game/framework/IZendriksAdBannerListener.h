#pragma once
#include <string>

// Receiver of banner results from an ad plug-in.
class IZendriksAdBannerListener {
public:
    virtual ~IZendriksAdBannerListener() = default;
    virtual void OnBannerLoaded(const std::string& msg) = 0;
    virtual void OnBannerFailed(const std::string& msg) = 0;
    virtual void OnBannerClosed(const std::string& msg) = 0;
    virtual void OnBannerClicked(const std::string& msg) = 0;
};
