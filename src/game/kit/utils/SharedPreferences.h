#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/kit/utils/SharedPreferencesSaveFileModel.h"

namespace aak {

// The kit's own typed key-value store, kept scrambled in "aak.dat" in the persistent data
// folder. The file is read once per run and written whole after every change, through
// "aak.dat~" and a rename, readable by its owner only. The scrambling key is the setting
// "aak.scrambleKey" (ASCII text; files written with one key are read only with the same key).
// An unreadable file is logged, set aside as "aak.dat.bad", and the store starts empty.
class SharedPreferences {
public:
    static constexpr const char* SaveFileName = "aak.dat";
    static constexpr bool ScrambleSaveData = true;
    static constexpr bool AutoSaveData = true;
    static constexpr const char* String_Empty = "";
    static constexpr const char* kScrambleKeySetting = "aak.scrambleKey";
    static constexpr const char* kDefaultEncryptionCodeword = "Qn7Rk2Vx9Mw4Tb8Lc3Hf6Jd1Sg5Zy0Pa";
    // The scrambling key in force.
    static std::string EncryptionCodeword();

    static void SetString(const std::string& key, const std::optional<std::string>& value);
    static void SetString(const std::string& key, const char* value) {
        SetString(key, value ? std::optional<std::string>(value) : std::nullopt);
    }
    static void SetInt(const std::string& key, int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetBool(const std::string& key, bool value);

    static std::optional<std::string> GetString(const std::string& key, const std::optional<std::string>& defaultValue = std::nullopt);
    static std::optional<std::string> GetString(const std::string& key, const char* defaultValue) {
        return GetString(key, defaultValue ? std::optional<std::string>(defaultValue) : std::nullopt);
    }
    static int32_t GetInt(const std::string& key, int32_t defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0);
    static bool GetBool(const std::string& key, bool defaultValue = false);

    static bool HasKey(const std::string& key);
    static bool HasKeyForString(const std::string& key);
    static bool HasKeyForInt(const std::string& key);
    static bool HasKeyForFloat(const std::string& key);
    static bool HasKeyForBool(const std::string& key);

    static void DeleteKey(const std::string& key);
    static void DeleteString(const std::string& key);
    static void DeleteInt(const std::string& key);
    static void DeleteFloat(const std::string& key);
    static void DeleteBool(const std::string& key);
    static std::vector<std::string> Keys();
    // Writes an empty model and starts over with one.
    static void DeleteAll();

    // Writes the model; false (with a log line) when the file could not be written.
    static bool Save();
    static bool SaveSaveFile(bool manualSave);
    // Writes `text` as the file's content (scrambled) and forgets the model, so the next
    // access reads the file.
    static void OverwriteLocalSaveFile(const std::string& text);
    // Makes sure a file exists and returns its content as stored (scrambled).
    static std::string GetSaveFileAsJson();

    static bool DoesSaveFileExist();
    static bool DoesTempSaveFileExist();
    // While the file is missing: takes the temporary file over when there is one, else
    // writes an empty model.
    static void CheckSaveFileExists();
    static void CreateNewSaveFile();
    // The model, read from the file on first use.
    static SharedPreferencesSaveFileModel& GetSaveFile();
    static std::string GetSaveFilePath();
    static std::string GetTempSaveFilePath();
    static bool WriteToSaveFile(const std::string& text);
    // Combines every UTF-16 code unit with the key's unit at the same position modulo its
    // length; applying it twice gives the text back. None when `text` is not UTF-8.
    static std::optional<std::string> DataScrambler(const std::string& text);

    // Forgets the model in memory and the hold on an unreadable file, as a new run would (tests).
    static void ResetForTests();

private:
    static std::string ModelText(const SharedPreferencesSaveFileModel& model);
    static bool ReadModel(const std::string& path, SharedPreferencesSaveFileModel& model, std::string& reason);
    // Moves an unreadable file to the next free name of "aak.dat.bad", "aak.dat.bad1", ...;
    // false when none is free or the move failed.
    static bool SetAsideUnreadableFile();
    static std::unique_ptr<SharedPreferencesSaveFileModel> _latestData;
    // An unreadable file could not be set aside: nothing is written in this run, so it is
    // never overwritten.
    static bool _keepUnreadableFile;
};

}  // namespace aak
