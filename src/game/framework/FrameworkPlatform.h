#pragma once
#include "engine/core/Settings.h"

// What the framework asks about the platform the game believes it runs on.
class FrameworkPlatform {
public:
    static bool IsEditor() {
        auto p = engine::Settings::Get().platform;
        return p == engine::RuntimePlatform::WindowsEditor || p == engine::RuntimePlatform::OSXEditor;
    }
    static bool IsAndroid() { return engine::Settings::Get().platform == engine::RuntimePlatform::Android; }
    static bool IsIPhone() { return engine::Settings::Get().platform == engine::RuntimePlatform::IPhonePlayer; }
};
