#pragma once
#include "platform/android/JavaClass.h"

namespace platform {

// Stands in for the engine's Android player class: its static field "currentActivity" gives an
// activity whose files folder ("getFilesDir", then "getCanonicalPath") is the persistent data
// folder.
class DesktopPlayerClass : public JavaClass {
public:
    JavaValue CallStatic(const std::string& method, const JavaArgs& args) override;
    JavaValue GetStatic(const std::string& field) override;
};

}  // namespace platform
