/*
 * Puts a static, lazily loaded front before a single save model. Reads, writes and deletions reach
 * it through Model() or TrySet, which both load the store first. Setters turn a rejected key or
 * text into a log line and false, and getters turn an absent key into the caller's default.
 */
#include "game/framework/XPlayerPrefs.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "game/framework/XPlayerPrefsAppListener.h"
#include "platform/android/AndroidJavaClass.h"
#include "platform/android/AndroidNames.h"

namespace {
// Registered during static initialization, so an engine reset drops the store even if nothing has
// used it yet.
const bool kHooked = [] {
    engine::Engine::AddResetHook([] { XPlayerPrefs::ResetForTests(); });
    return true;
}();

void Saved() { engine::Log::Info("XPlayerPref Data saved."); }
}  // namespace

void XPlayerPrefs::Init() {
    if (isLoaded) return;
    // Called for its side effect of creating the listener component, which later triggers the
    // saves.
    XPlayerPrefsAppListener::Instance();
    saveModel = std::make_unique<XPlayerPrefsSaveModel>();
    saveModel->LoadFromData(GetSaveDirectory(), SaveFileName);
    // Set only after loading returns, so an exception leaves the next access to try again. A
    // missing or damaged file still ends here, with an empty or restored model.
    isLoaded = true;
}

void XPlayerPrefs::EnsureLoaded() {
    if (!isLoaded) Init();
}

XPlayerPrefsSaveModel& XPlayerPrefs::Model() {
    EnsureLoaded();
    return *saveModel;
}

std::string XPlayerPrefs::GetSaveDirectory() {
    try {
        platform::AndroidJavaClass player(platform::AndroidNames::kPlayerClass);
        auto activity = player.GetStatic<platform::AndroidJavaObject>("currentActivity");
        return activity.Call<platform::AndroidJavaObject>("getFilesDir").Call<std::string>("getCanonicalPath");
    } catch (const std::exception& e) {
        // Without the activity's folder the store still works, in the engine's data folder.
        engine::Log::Error(std::string("XPlayerPrefs: no files folder from the activity: ") + e.what());
        return engine::Files::PersistentDataPath();
    }
}

std::string XPlayerPrefs::GetSavePath() { return GetSaveDirectory() + "/" + SaveFileName; }

// Runs one setter of the model and maps its exceptions to false. Loading happens outside the try,
// so an exception from there reaches the caller. The model checks its arguments before changing
// anything, so a rejected value leaves the store as it was.
template <typename F>
bool XPlayerPrefs::TrySet(F&& set) {
    EnsureLoaded();
    try {
        set(*saveModel);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
        return false;
    }
}

bool XPlayerPrefs::TrySetInt(const std::string& key, int value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetInt(key, value); });
}
bool XPlayerPrefs::TrySetFloat(const std::string& key, float value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetFloat(key, value); });
}
bool XPlayerPrefs::TrySetBool(const std::string& key, bool value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetBool(key, value); });
}
bool XPlayerPrefs::TrySetString(const std::string& key, const std::string& value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetString(key, value); });
}
bool XPlayerPrefs::TrySetVector2(const std::string& key, engine::Vector2 value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetVector2(key, value); });
}
bool XPlayerPrefs::TrySetVector3(const std::string& key, engine::Vector3 value) {
    return TrySet([&](XPlayerPrefsSaveModel& m) { m.SetVector3(key, value); });
}

// The default stands in only for an absent key; a stored 0 is returned as 0.
int XPlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Model().GetInt(key).value_or(defaultValue); }
float XPlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Model().GetFloat(key).value_or(defaultValue);
}
std::string XPlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Model().GetString(key).value_or(defaultValue);
}
engine::Vector2 XPlayerPrefs::GetVector2(const std::string& key, engine::Vector2 defaultValue) {
    return Model().GetVector2(key).value_or(defaultValue);
}
engine::Vector3 XPlayerPrefs::GetVector3(const std::string& key, engine::Vector3 defaultValue) {
    return Model().GetVector3(key).value_or(defaultValue);
}

bool XPlayerPrefs::HasKey(const std::string& key) { return Model().HasKey(key); }
// Removed in memory only; the file keeps the key until the next Save.
void XPlayerPrefs::DeleteKey(const std::string& key) { Model().RemoveKey(key); }

void XPlayerPrefs::DeleteAll() {
    Model().DeleteAll();
    // Unlike DeleteKey, the emptied store is written at once.
    Save();
}

// Saved runs only after a save that succeeded, not when there was nothing to do.
void XPlayerPrefs::Save() { Model().Save(GetSaveDirectory(), SaveFileName, Saved); }

void XPlayerPrefs::ResetForTests() {
    (void)kHooked;
    // Unsaved changes are dropped, and the next access loads the file again.
    isLoaded = false;
    saveModel.reset();
}
