/*
 * Finds text assets by name, first in the override folder if one is set, then in the Resources
 * folder, and builds asset paths from the configured root. A name absent from the override folder
 * still loads from the built-in assets.
 */
#include "engine/core/Resources.h"

#include "engine/core/Files.h"
#include "engine/core/Settings.h"

namespace engine {
namespace {
std::string gOverride;

std::optional<std::string> TryFolder(const std::string& folder, const std::string& name) {
    // Order decides between files of one name: NAME.json wins over NAME.txt, and the bare name,
    // which lets a caller give its own extension, comes last.
    for (const char* ext : {".json", ".txt", ""}) {
        if (auto text = Files::ReadText(folder + "/" + name + ext)) return text;
    }
    return std::nullopt;
}
}  // namespace

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (name.empty() || name.find("..") != std::string::npos) return std::nullopt;
    if (!gOverride.empty()) {
        if (auto text = TryFolder(gOverride, name)) return text;
    }
    return TryFolder(AssetPath("Resources"), name);
}

std::string Resources::AssetPath(const std::string& relative) { return Settings::Get().assetsPath + "/" + relative; }

bool Resources::IsSafeName(const std::string& name, bool allowDots) {
    // With allowDots, "a.b" passes but "a..b" fails here.
    if (name.empty() || name.find("..") != std::string::npos) return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
                  (allowDots && c == '.');
        if (!ok) return false;
    }
    return true;
}

void Resources::SetOverrideFolder(const std::string& folder) { gOverride = folder; }

}  // namespace engine
