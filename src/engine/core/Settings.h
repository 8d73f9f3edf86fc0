#pragma once
#include <map>
#include <optional>
#include <string>

namespace engine {

enum class RuntimePlatform { Android, IPhonePlayer, WindowsPlayer, WindowsEditor, OSXPlayer, OSXEditor, LinuxPlayer, Other };
enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
enum class SystemLanguage { Japanese, ChineseSimplified, ChineseTraditional, Chinese, English, Other };

// What the game believes about the device it runs on, plus free-form named settings
// (service addresses, keys moved out of the code). One process-wide instance.
struct Settings {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string applicationIdentifier = "com.quibblepot.kitchen";
    bool isDevelopmentBuild = QP_DEVELOPMENT_BUILD;
    SystemLanguage systemLanguage = SystemLanguage::Japanese;
    NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string persistentDataPath;  // empty: chosen at start-up
    std::string assetsPath = QP_DEFAULT_ASSETS_DIR;
    // Atomic writes reach the disk before they replace a file (fsync); the test harness, whose
    // data folder is thrown away, turns it off.
    bool durableWrites = true;
    std::map<std::string, std::string> values;

    static Settings& Get();
    static void Reset();

    std::string Value(const std::string& key, const std::string& fallback = "") const;
    std::optional<std::string> Find(const std::string& key) const;
    void Set(const std::string& key, std::string value) { values[key] = std::move(value); }

    static const char* PlatformName(RuntimePlatform p);
    static std::optional<RuntimePlatform> ParsePlatform(const std::string& name);
};

}  // namespace engine
