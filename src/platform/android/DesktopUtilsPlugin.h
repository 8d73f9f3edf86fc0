#pragma once
#include "platform/android/JavaClass.h"

namespace platform {

// Desktop stand-in of the publisher's utility plug-in: reads the application package from
// assets/package/, answers device and application queries from this machine and the engine's
// settings, and logs the commands, share and alert requests it gets.
class DesktopUtilsPlugin : public JavaClass {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;

    // The package file a name refers to; empty for names that leave the package folder.
    static std::string PackagePath(const std::string& fileName);
    // A checksum identifying this machine, the same on every call and every start.
    static std::string DeviceChecksum();
    static std::string EncodeBase64(const std::string& bytes);
    // Throws JavaException for text that is not Base64.
    static std::string DecodeBase64(const std::string& text);
};

}  // namespace platform
