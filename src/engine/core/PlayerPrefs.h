#pragma once
#include <string>

namespace engine {

// The engine's preference store: typed values by key, kept in "playerprefs.json" in the
// persistent data folder. Loaded on first use, written by Save() and when the application quits.
class PlayerPrefs {
public:
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    [[nodiscard]] static bool Save();

    // Forgets what is in memory so the next access reads the file again (tests, scene resets).
    static void Unload();
};

}  // namespace engine
