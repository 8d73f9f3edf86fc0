/*
 * Scripts the file read and the device and application queries. Methods without a handler here,
 * such as "broadcastCommand", are still recorded by the base class and answer null.
 */
#include "platform/android/FakeUtilsPlugin.h"

#include "platform/android/AndroidBridge.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"

namespace platform {

FakeUtilsPlugin::FakeUtilsPlugin() : FakeJavaClass(AndroidNames::kUtilsClass) {
    // Looks the name up exactly as given, without the path checks of the desktop plug-in, and
    // throws the same Java exception name when it is absent. The argument count is not checked.
    staticHandlers["readTextFileFromAssets"] = [this](const JavaArgs& args) -> JavaValue {
        std::string name = JavaArgReader("readTextFileFromAssets", args).String(1);
        auto it = assets.find(name);
        if (it == assets.end()) throw JavaException("java.io.FileNotFoundException: " + name);
        return it->second;
    };
    staticHandlers["getDeviceCRC"] = [this](const JavaArgs&) -> JavaValue { return deviceCrc; };
    staticHandlers["getAppName"] = [this](const JavaArgs&) -> JavaValue { return appName; };
    staticHandlers["getAppVersion"] = [this](const JavaArgs&) -> JavaValue { return appVersion; };
    staticHandlers["isDebugVersion"] = [](const JavaArgs&) -> JavaValue { return true; };
}

std::shared_ptr<FakeUtilsPlugin> FakeUtilsPlugin::Install() {
    return AndroidBridge::RegisterClass(AndroidNames::kUtilsClass, std::make_shared<FakeUtilsPlugin>());
}

}  // namespace platform
