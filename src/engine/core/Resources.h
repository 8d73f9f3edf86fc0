#pragma once
#include <optional>
#include <string>

namespace engine {

// Built-in assets of the application. Text assets live in assets/Resources/ as
// NAME.json or NAME.txt (NAME may hold folders, e.g. "Story/Story1-1").
class Resources {
public:
    [[nodiscard]] static std::optional<std::string> LoadText(const std::string& name);
    // Path of a file below the assets folder, e.g. AssetPath("package/GameConf.json").
    static std::string AssetPath(const std::string& relative);
    // A name that can only name a file in one asset folder: letters, digits, '_' and '-'
    // (and '.' when allowed), never "..".
    static bool IsSafeName(const std::string& name, bool allowDots = false);
    // Test hook: while set, text assets are looked up in this folder first.
    static void SetOverrideFolder(const std::string& folder);
};

}  // namespace engine
