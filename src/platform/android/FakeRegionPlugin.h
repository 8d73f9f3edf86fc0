#pragma once
#include <memory>
#include <string>

#include "platform/android/FakeJavaClass.h"

namespace platform {

// Recording fake of the kit's region plug-in: answers `region` to "AAKDeviceCurrentLocale";
// with `failAll` set the call throws as a broken plug-in would.
class FakeRegionPlugin : public FakeJavaClass {
public:
    FakeRegionPlugin();

    std::string region = "CN";

    // Registers a new fake in the bridge in place of the desktop stand-in.
    static std::shared_ptr<FakeRegionPlugin> Install();
};

}  // namespace platform
