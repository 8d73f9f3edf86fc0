/*
 * Keeps the process-wide settings object, looks up named values in it and turns platforms into
 * text and back. Get hands out a reference, so a write through it is seen by later callers.
 * ParsePlatform compares against PlatformName's own output, so the spellings live in one place.
 */
#include "engine/core/Settings.h"

namespace engine {
namespace {
Settings& Instance() {
    static Settings s;
    return s;
}
}  // namespace

Settings& Settings::Get() { return Instance(); }
// Assigns over the same object, so references from Get stay valid and read the defaults
// afterwards.
void Settings::Reset() { Instance() = Settings{}; }

// A key stored with an empty text gives that text, not the fallback.
std::string Settings::Value(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

std::optional<std::string> Settings::Find(const std::string& key) const {
    auto it = values.find(key);
    if (it == values.end()) return std::nullopt;
    return it->second;
}

const char* Settings::PlatformName(RuntimePlatform p) {
    switch (p) {
        case RuntimePlatform::Android: return "Android";
        case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
        case RuntimePlatform::WindowsPlayer: return "WindowsPlayer";
        case RuntimePlatform::WindowsEditor: return "WindowsEditor";
        case RuntimePlatform::OSXPlayer: return "OSXPlayer";
        case RuntimePlatform::OSXEditor: return "OSXEditor";
        case RuntimePlatform::LinuxPlayer: return "LinuxPlayer";
        case RuntimePlatform::Other: return "Other";
    }
    return "Other";
}

std::optional<RuntimePlatform> Settings::ParsePlatform(const std::string& name) {
    // A new platform must be added here too, or its name gives nullopt.
    for (auto p : {RuntimePlatform::Android, RuntimePlatform::IPhonePlayer, RuntimePlatform::WindowsPlayer,
                   RuntimePlatform::WindowsEditor, RuntimePlatform::OSXPlayer, RuntimePlatform::OSXEditor,
                   RuntimePlatform::LinuxPlayer, RuntimePlatform::Other}) {
        if (name == PlatformName(p)) return p;
    }
    return std::nullopt;
}

}  // namespace engine
