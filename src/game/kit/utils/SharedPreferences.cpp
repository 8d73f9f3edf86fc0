/*
 * Keeps one model of typed values in memory and mirrors it to a scrambled JSON file. Setters and
 * deleters change the model that GetSaveFile returns, then AutoSave turns the whole model into
 * text and hands it to WriteToSaveFile; loading runs the other way through ReadModel when the
 * model is first needed. The state is static: _latestData is null until first use and after a
 * reset, and _keepUnreadableFile blocks writing. SaveSaveFile goes through GetSaveFile before it
 * writes, so by then the file on disk has been read, set aside or protected.
 */
#include "game/kit/utils/SharedPreferences.h"

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "game/kit/utils/KitText.h"

namespace aak {

using engine::Files;
using engine::Log;

std::unique_ptr<SharedPreferencesSaveFileModel> SharedPreferences::_latestData;
bool SharedPreferences::_keepUnreadableFile = false;

namespace {
// GetSaveFile and DeleteAll, which fill _latestData, call this first, so an engine reset also
// drops the model. The static flag keeps later calls from adding the hook again.
void EnsureResetHook() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    engine::Engine::AddResetHook([] { SharedPreferences::ResetForTests(); });
}

// An empty key must be refused because DataScrambler takes an index modulo the key's length. A
// zero character would leave the units it meets unchanged.
bool IsUsableKey(const std::string& key) {
    if (key.empty()) return false;
    // ASCII keeps every scrambled unit a character of the same kind, so the text stays UTF-8.
    for (unsigned char c : key)
        if (c == 0 || c >= 0x80) return false;
    return true;
}
}  // namespace

std::string SharedPreferences::EncryptionCodeword() {
    std::string key = engine::Settings::Get().Value(kScrambleKeySetting, kDefaultEncryptionCodeword);
    if (IsUsableKey(key)) return key;
    Log::Error("SharedPreferences: the scrambling key setting is not ASCII text; the default key is used");
    return kDefaultEncryptionCodeword;
}

std::string SharedPreferences::GetSaveFilePath() { return Files::PersistentPath(SaveFileName); }
std::string SharedPreferences::GetTempSaveFilePath() { return GetSaveFilePath() + "~"; }
bool SharedPreferences::DoesSaveFileExist() { return Files::Exists(GetSaveFilePath()); }
bool SharedPreferences::DoesTempSaveFileExist() { return Files::Exists(GetTempSaveFilePath()); }

std::optional<std::string> SharedPreferences::DataScrambler(const std::string& text) {
    auto units = KitText::Utf8ToUtf16(text);
    if (!units) return std::nullopt;
    const std::string key = EncryptionCodeword();
    // With an 8-character key, unit 10 meets key[2]. Unit 0x0041 and key character 0x0052 give
    // 0x0013, and 0x0013 with 0x0052 gives 0x0041 again. Only the low seven bits can change, so
    // surrogate pairs stay pairs.
    for (size_t i = 0; i < units->size(); ++i)
        (*units)[i] = static_cast<char16_t>((*units)[i] ^ static_cast<char16_t>(key[i % key.size()]));
    return KitText::Utf16ToUtf8(*units);
}

// Compact output. Bytes that are not UTF-8 are replaced instead of making dump throw, so one bad
// string cannot stop the whole store from being saved.
std::string SharedPreferences::ModelText(const SharedPreferencesSaveFileModel& model) {
    engine::Json j = model;
    return j.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

bool SharedPreferences::WriteToSaveFile(const std::string& text) {
    const std::string path = GetSaveFilePath();
    const std::string temp = GetTempSaveFilePath();
    if (_keepUnreadableFile) {
        Log::Error("SharedPreferences: nothing is written in this run, so the unreadable " + path + " is kept");
        return false;
    }
    // A leftover temporary file would keep its own permissions through the rename.
    if (Files::Exists(temp)) Files::Delete(temp);
    std::optional<std::string> content = ScrambleSaveData ? DataScrambler(text) : std::optional<std::string>(text);
    if (!content) {
        Log::Error("SharedPreferences: the store's text is not UTF-8 and was not written");
        return false;
    }
    // Rename over the old file, so a crash leaves either the old or the new one complete.
    return Files::WriteAtomic(path, *content, /*ownerOnly=*/true, "~");
}

void SharedPreferences::CreateNewSaveFile() { WriteToSaveFile(ModelText(SharedPreferencesSaveFileModel{})); }

void SharedPreferences::CheckSaveFileExists() {
    while (!DoesSaveFileExist()) {
        if (DoesTempSaveFileExist() && Files::Move(GetTempSaveFilePath(), GetSaveFilePath())) continue;
        CreateNewSaveFile();
        // Leaves without checking again: if the write failed or was refused, the file is still
        // missing and another pass could repeat forever.
        return;
    }
}

// Reads, unscrambles, parses and converts, stopping at the first step that fails. On false, reason
// is set and the model may be partly filled, so the caller must throw it away.
bool SharedPreferences::ReadModel(const std::string& path, SharedPreferencesSaveFileModel& model, std::string& reason) {
    // Reasons never quote the content: it holds account tokens.
    auto stored = Files::ReadText(path);
    if (!stored) {
        reason = "the file cannot be read";
        return false;
    }
    auto text = ScrambleSaveData ? DataScrambler(*stored) : stored;
    if (!text) {
        reason = "the file is not UTF-8 text";
        return false;
    }
    engine::Json j;
    try {
        j = engine::Json::parse(*text);
    } catch (const engine::Json::parse_error& e) {
        reason = "the content is not JSON (byte " + std::to_string(e.byte) + ")";
        return false;
    } catch (const engine::Json::exception&) {
        // A number too large for any type is reported apart from syntax errors.
        reason = "the content is not JSON (a number is out of range)";
        return false;
    }
    try {
        j.get_to(model);
    } catch (const std::exception&) {
        reason = "the content does not hold the store's lists";
        return false;
    }
    return true;
}

// Loads into a local model and keeps it only when ReadModel succeeds, so _latestData never holds a
// half-read one. The reference is good until DeleteAll, OverwriteLocalSaveFile or ResetForTests
// replaces or drops the model.
SharedPreferencesSaveFileModel& SharedPreferences::GetSaveFile() {
    EnsureResetHook();
    // Runs on every access, even with a model in memory: a file removed during the run is put back
    // here, and the next save fills it from the model.
    CheckSaveFileExists();
    if (!_latestData) {
        auto model = std::make_unique<SharedPreferencesSaveFileModel>();
        std::string reason;
        if (ReadModel(GetSaveFilePath(), *model, reason)) {
            _latestData = std::move(model);
        } else {
            Log::Error("SAVE FILE IN WRONG FORMAT, CREATING NEW SAVE FILE : " + reason);
            // Keep what could not be read instead of overwriting it.
            if (SetAsideUnreadableFile()) {
                // The old file has been moved away, so this writes a fresh one and also sets
                // _latestData, which the return below needs.
                DeleteAll();
            } else {
                Log::Error("SharedPreferences: " + GetSaveFilePath() +
                           " cannot be set aside; it is kept as it is and the store starts empty without being written");
                _keepUnreadableFile = true;
                _latestData = std::make_unique<SharedPreferencesSaveFileModel>();
            }
        }
    }
    return *_latestData;
}

bool SharedPreferences::SetAsideUnreadableFile() {
    const std::string path = GetSaveFilePath();
    std::string aside = path + ".bad";
    // Tries .bad, then .bad1 up to .bad999; with .bad and .bad1 present it stops at .bad2.
    for (int n = 1; Files::Exists(aside) && n < 1000; ++n) aside = path + ".bad" + std::to_string(n);
    // The loop also ends when the last name is taken, and moving onto that name could replace a
    // file kept earlier.
    if (Files::Exists(aside)) return false;
    if (!Files::Move(path, aside)) return false;
    Log::Error("SharedPreferences: the unreadable file is kept as " + aside);
    return true;
}

// GetSaveFile runs first, as part of the argument, so an unreadable file is dealt with before
// anything is written.
bool SharedPreferences::SaveSaveFile(bool /*manualSave*/) { return WriteToSaveFile(ModelText(GetSaveFile())); }
bool SharedPreferences::Save() { return SaveSaveFile(true); }

// Does not go through GetSaveFile, which calls this itself while recovering. The model in memory
// is emptied even when the write is refused.
void SharedPreferences::DeleteAll() {
    EnsureResetHook();
    WriteToSaveFile(ModelText(SharedPreferencesSaveFileModel{}));
    _latestData = std::make_unique<SharedPreferencesSaveFileModel>();
}

// The text is not checked against the model here; if it does not parse, the next GetSaveFile
// treats the file as unreadable.
void SharedPreferences::OverwriteLocalSaveFile(const std::string& text) {
    WriteToSaveFile(text);
    _latestData.reset();
}

std::string SharedPreferences::GetSaveFileAsJson() {
    CheckSaveFileExists();
    return Files::ReadText(GetSaveFilePath()).value_or("");
}

namespace {
// The result is dropped: after a failed write the change stays in memory, and the next save writes
// the whole model again.
void AutoSave() {
    if (SharedPreferences::AutoSaveData) SharedPreferences::SaveSaveFile(false);
}
}  // namespace

void SharedPreferences::SetString(const std::string& key, const std::optional<std::string>& value) {
    GetSaveFile().UpdateOrAddData(key, value);
    AutoSave();
}
void SharedPreferences::SetInt(const std::string& key, int32_t value) {
    GetSaveFile().UpdateOrAddData(key, value);
    AutoSave();
}
void SharedPreferences::SetFloat(const std::string& key, float value) {
    GetSaveFile().UpdateOrAddData(key, value);
    AutoSave();
}
void SharedPreferences::SetBool(const std::string& key, bool value) {
    GetSaveFile().UpdateOrAddData(key, value);
    AutoSave();
}

std::optional<std::string> SharedPreferences::GetString(const std::string& key, const std::optional<std::string>& defaultValue) {
    return GetSaveFile().GetValueFromKey(key, defaultValue);
}
int32_t SharedPreferences::GetInt(const std::string& key, int32_t defaultValue) { return GetSaveFile().GetValueFromKey(key, defaultValue); }
float SharedPreferences::GetFloat(const std::string& key, float defaultValue) { return GetSaveFile().GetValueFromKey(key, defaultValue); }
bool SharedPreferences::GetBool(const std::string& key, bool defaultValue) { return GetSaveFile().GetValueFromKey(key, defaultValue); }

// With "Gold" stored as a whole number, GetInt("gold") finds it but HasKey("gold") is false.
bool SharedPreferences::HasKey(const std::string& key) { return GetSaveFile().HasKey(key); }
bool SharedPreferences::HasKeyForString(const std::string& key) { return GetSaveFile().HasKeyForString(key); }
bool SharedPreferences::HasKeyForInt(const std::string& key) { return GetSaveFile().HasKeyForInt(key); }
bool SharedPreferences::HasKeyForFloat(const std::string& key) { return GetSaveFile().HasKeyForFloat(key); }
bool SharedPreferences::HasKeyForBool(const std::string& key) { return GetSaveFile().HasKeyForBool(key); }

void SharedPreferences::DeleteKey(const std::string& key) {
    GetSaveFile().DeleteKey(key);
    AutoSave();
}
void SharedPreferences::DeleteString(const std::string& key) {
    GetSaveFile().DeleteString(key);
    AutoSave();
}
void SharedPreferences::DeleteInt(const std::string& key) {
    GetSaveFile().DeleteInt(key);
    AutoSave();
}
void SharedPreferences::DeleteFloat(const std::string& key) {
    GetSaveFile().DeleteFloat(key);
    AutoSave();
}
void SharedPreferences::DeleteBool(const std::string& key) {
    GetSaveFile().DeleteBool(key);
    AutoSave();
}

std::vector<std::string> SharedPreferences::Keys() { return GetSaveFile().Keys(); }

void SharedPreferences::ResetForTests() {
    _latestData.reset();
    _keepUnreadableFile = false;
}

}  // namespace aak
