#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/JsonUtility.h"

// Which ad network serves each format on Android.
enum class E_AndroidAdPlatform { NONE = 0, ZDADSDK = 1 };
// Which ad network serves each format on iPhone (an outside network; never read).
enum class E_IOSAdPlatform { NONE = 0, ZDADSDK = 1, OUTSIDE_NETWORK = 2 };

// The advertising configuration asset "ZDAdConfigData", with the ad id map
// "AndroidConfig/ZDADLocalData".
class ScriptableZDADConfig {
public:
    E_AndroidAdPlatform AndroidBannerPlatform = E_AndroidAdPlatform::ZDADSDK;
    E_AndroidAdPlatform AndroidInstPlatform = E_AndroidAdPlatform::ZDADSDK;
    E_AndroidAdPlatform AndroidVideoPlatform = E_AndroidAdPlatform::ZDADSDK;
    E_IOSAdPlatform IOSBannerPlatform = E_IOSAdPlatform::OUTSIDE_NETWORK;
    E_IOSAdPlatform IOSInstPlatform = E_IOSAdPlatform::OUTSIDE_NETWORK;
    E_IOSAdPlatform IOSVideoPlatform = E_IOSAdPlatform::OUTSIDE_NETWORK;
    std::map<std::string, std::string> AdConfigureIDs;

    static constexpr const char* kResourceName = "ZDAdConfigData";
    static constexpr const char* kIdMapResource = "AndroidConfig/ZDADLocalData";

    // The asset from the built-in resources; none when it is missing or unreadable.
    static std::unique_ptr<ScriptableZDADConfig> Load();
    void LoadConfigureJson();
    // The id under `key`, compared ignoring letter case (Unicode's simple case folding).
    std::optional<std::string> GetAdConfigureID(const std::string& key) const;
};

JSON_RECORD(ScriptableZDADConfig, AndroidBannerPlatform, AndroidInstPlatform, AndroidVideoPlatform, IOSBannerPlatform,
            IOSInstPlatform, IOSVideoPlatform)
