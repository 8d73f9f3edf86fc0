#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/android/FakeJavaClass.h"

namespace platform {

// Recording fake of the publisher's utility plug-in: package files come from `assets`, the
// queries from the fields below; every call is recorded.
class FakeUtilsPlugin : public FakeJavaClass {
public:
    FakeUtilsPlugin();

    std::map<std::string, std::string> assets;
    std::string deviceCrc = "fakecrc01";
    std::string appName = "FakeApp";
    std::string appVersion = "9.9.9";

    // Registers a new fake in the bridge in place of the desktop stand-in.
    static std::shared_ptr<FakeUtilsPlugin> Install();
};

}  // namespace platform
