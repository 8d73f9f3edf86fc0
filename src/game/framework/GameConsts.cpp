/*
 * Builds the game's outside addresses at each call from the platform and the settings, with the
 * values written here as fallbacks. Android and iPhone have their own branches; other platforms,
 * the editors included, get the publisher's home page.
 */
#include "game/framework/GameConsts.h"

#include "engine/core/Settings.h"
#include "game/framework/FrameworkPlatform.h"
#include "game/framework/ZDCoreUtils.h"

namespace {

// The addresses are settings; these are the values a build carries unless it sets others.
std::string Setting(const char* key, const char* fallback) { return engine::Settings::Get().Value(key, fallback); }

std::string PublisherHome() { return Setting("url.publisherHome", "https://www.zendriks.example/"); }

std::string IPhoneStoreId() { return Setting("url.iphoneStoreId", "0000000000"); }

}  // namespace

const std::string& GameConsts::BUNDLE_ID() {
    // A function-local static, so the returned reference stays valid until the program ends.
    static const std::string id = engine::Settings::Get().applicationIdentifier;
    return id;
}

// The game configuration is consulted on the Android branch alone.
std::string GameConsts::GAME_PP_URL() {
    if (FrameworkPlatform::IsAndroid()) {
        return ZDCoreUtils::GetGameConf().IsCn ? Setting("url.privacyPublisher", "https://www.zendriks.example/privacy.html")
                                              : Setting("url.privacyDeveloper", "https://quibblepot.example/privacy.html");
    }
    if (FrameworkPlatform::IsIPhone()) return Setting("url.privacyIPhone", "https://quibblepot.example/privacy-ios.html");
    return PublisherHome();
}

std::string GameConsts::GAME_INFO_URL() {
    if (FrameworkPlatform::IsAndroid()) return "https://play.google.com/store/apps/details?id=" + BUNDLE_ID();
    if (FrameworkPlatform::IsIPhone()) return "https://apps.apple.com/app/id" + IPhoneStoreId();
    return PublisherHome();
}

// On Android this equals the information address; on iPhone it differs by the query that asks the
// store for its review form.
std::string GameConsts::GAME_REVIEW_URL() {
    if (FrameworkPlatform::IsAndroid()) return "https://play.google.com/store/apps/details?id=" + BUNDLE_ID();
    if (FrameworkPlatform::IsIPhone()) return "https://apps.apple.com/app/id" + IPhoneStoreId() + "?action=write-review";
    return PublisherHome();
}
