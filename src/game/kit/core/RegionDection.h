#pragma once
#include <string>

namespace aak {

// The device's region code, from the kit's region plug-in on the Android side. A failing
// plug-in call throws platform::JavaException.
class RegionDection {
public:
    static constexpr const char* kPluginClass = "com.aak.regionplugin.AAKRegionDetection";
    static constexpr const char* kPluginMethod = "AAKDeviceCurrentLocale";
    static std::string GetCurrentLocale();
};

}  // namespace aak
