#pragma once
#include <memory>
#include <string>

#include "platform/android/JavaClass.h"

namespace platform {

// The Android runtime as the bridge sees it: Java classes by their full name. On this desktop
// build the publisher's plug-ins and the engine's player class are answered by stand-ins;
// tests register recording fakes in their place.
class AndroidBridge {
public:
    // The class registered under `name`; throws JavaException (class not found) otherwise.
    static std::shared_ptr<JavaClass> FindClass(const std::string& name);
    static bool HasClass(const std::string& name);

    // Puts `cls` under `name`, replacing what was there, and answers it.
    template <typename T>
    static std::shared_ptr<T> RegisterClass(const std::string& name, std::shared_ptr<T> cls) {
        Register(name, cls);
        return cls;
    }
    static void UnregisterClass(const std::string& name);

    // Back to the desktop stand-ins (also run by the engine's reset).
    static void ResetForTests();

private:
    static void Register(const std::string& name, std::shared_ptr<JavaClass> cls);
};

}  // namespace platform
