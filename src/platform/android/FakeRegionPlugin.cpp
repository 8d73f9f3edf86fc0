/*
 * Scripts the region query on the generic recording fake and registers the fake under the
 * plug-in's class name.
 */
#include "platform/android/FakeRegionPlugin.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidNames.h"

namespace platform {

FakeRegionPlugin::FakeRegionPlugin() : FakeJavaClass(AndroidNames::kRegionClass) {
    // Reads the field at call time, so a test may change it after Install.
    staticHandlers["AAKDeviceCurrentLocale"] = [this](const JavaArgs&) -> JavaValue { return region; };
}

std::shared_ptr<FakeRegionPlugin> FakeRegionPlugin::Install() {
    return AndroidBridge::RegisterClass(AndroidNames::kRegionClass, std::make_shared<FakeRegionPlugin>());
}

}  // namespace platform
