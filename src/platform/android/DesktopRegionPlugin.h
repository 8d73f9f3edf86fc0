#pragma once
#include "platform/android/JavaClass.h"

namespace platform {

// Stands in for the anti-addiction kit's region plug-in: its static method
// "AAKDeviceCurrentLocale" (given the current activity) answers the device's region code, here
// the setting "aak.region" (default "CN").
class DesktopRegionPlugin : public JavaClass {
public:
    static constexpr const char* kDefaultRegion = "CN";
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;
};

}  // namespace platform
