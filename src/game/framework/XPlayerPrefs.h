#pragma once
#include <memory>
#include <string>

#include "engine/core/Vector.h"
#include "game/framework/XPlayerPrefsSaveModel.h"

// The framework's typed key-value store, kept in "xplayerprefs.sav" in the Android activity's
// files folder. Every operation but the two path queries loads the store first if this process
// has not loaded it yet. Values reach the file only through Save.
class XPlayerPrefs {
public:
    static constexpr const char* SaveFileName = "xplayerprefs.sav";

    static void Init();
    static std::string GetSaveDirectory();
    static std::string GetSavePath();

    static void SetInt(const std::string& key, int value) { TrySetInt(key, value); }
    static void SetFloat(const std::string& key, float value) { TrySetFloat(key, value); }
    static void SetBool(const std::string& key, bool value) { TrySetBool(key, value); }
    static void SetString(const std::string& key, const std::string& value) { TrySetString(key, value); }
    static void SetVector2(const std::string& key, engine::Vector2 value) { TrySetVector2(key, value); }
    static void SetVector3(const std::string& key, engine::Vector3 value) { TrySetVector3(key, value); }

    static bool TrySetInt(const std::string& key, int value);
    static bool TrySetFloat(const std::string& key, float value);
    static bool TrySetBool(const std::string& key, bool value);
    static bool TrySetString(const std::string& key, const std::string& value);
    static bool TrySetVector2(const std::string& key, engine::Vector2 value);
    static bool TrySetVector3(const std::string& key, engine::Vector3 value);

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static engine::Vector2 GetVector2(const std::string& key, engine::Vector2 defaultValue = {});
    static engine::Vector3 GetVector3(const std::string& key, engine::Vector3 defaultValue = {});

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();

    static bool IsStoreLoaded() { return isLoaded; }
    // The one model (loads the store first).
    static XPlayerPrefsSaveModel& Model();
    static void ResetForTests();

private:
    static void EnsureLoaded();
    template <typename F>
    static bool TrySet(F&& set);

    static inline bool isLoaded = false;
    static inline std::unique_ptr<XPlayerPrefsSaveModel> saveModel;
};
