/*
 * Answers a single static method from the engine's settings. Both an unknown method name and a
 * wrong argument count end in a JavaException worded as Java's missing-method error.
 */
#include "platform/android/DesktopRegionPlugin.h"

#include "engine/core/Settings.h"
#include "platform/android/AndroidNames.h"
#include "platform/android/JavaArgs.h"
#include "platform/android/JavaException.h"

namespace platform {

JavaValue DesktopRegionPlugin::CallStatic(const std::string& method, const JavaArgs& args) {
    if (method == "AAKDeviceCurrentLocale") {
        JavaArgReader(method, args).ExpectCount(1);
        return engine::Settings::Get().Value("aak.region", kDefaultRegion);
    }
    throw JavaException(std::string("java.lang.NoSuchMethodError: ") + AndroidNames::kRegionClass + "." + method);
}

}  // namespace platform
