/*
 * Fetches the current Android activity from the player class, hands it to the region plug-in's
 * static method and returns the string, which AntiAddictionCore compares with "CN".
 */
#include "game/kit/core/RegionDection.h"

#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidNames.h"

namespace aak {

std::string RegionDection::GetCurrentLocale() {
    platform::AndroidJavaClass player(platform::AndroidNames::kPlayerClass);
    auto activity = player.GetStatic<platform::AndroidJavaObject>("currentActivity");
    return platform::AndroidJavaClass(kPluginClass).CallStatic<std::string>(kPluginMethod, activity);
}

}  // namespace aak
