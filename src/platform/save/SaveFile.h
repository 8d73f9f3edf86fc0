#pragma once
#include <optional>
#include <string>

#include "engine/core/JsonUtility.h"
#include "platform/save/SaveValue.h"

namespace platform {

// The save-file serializer: typed values stored and loaded by key in one default file in the
// persistent data folder. The file is a JSON object whose members are
//   "key": {"type": "<type name>", "value": <value>}
// Every save rewrites the whole file through a temporary file and a rename, so a crash or a
// full disk during a write leaves the previous file as it was.
class SaveFile {
public:
    static constexpr const char* kDefaultFileName = "SaveFile.sav";
    // The deepest nesting of objects and lists a file may have (the file's object is level 1;
    // saved values need four). Copying or writing deeper JSON would recurse that deep, so a
    // deeper file is set aside unread, as an unparsable one is.
    static constexpr int kMaxNesting = 64;

    static std::string DefaultFilePath();

    static bool KeyExists(const std::string& key);

    // Stores `value` under `key` and writes the file; false (and an error line) when the write
    // failed. The value is kept in memory either way, so the next successful write carries it.
    template <typename T>
    static bool Save(const std::string& key, const T& value) {
        return SaveEntry(key, SaveValue<T>::TypeName(), SaveValue<T>::Encode(value));
    }

    // The value under `key`; none when the key is missing or its value cannot be read as T
    // (the latter logged as a warning).
    template <typename T>
    static std::optional<T> Load(const std::string& key) {
        const engine::Json* value = FindValue(key, SaveValue<T>::TypeName());
        if (!value) return std::nullopt;
        T out{};
        if (!SaveValue<T>::Decode(*value, out)) {
            ReportUnreadable(key, SaveValue<T>::TypeName());
            return std::nullopt;
        }
        return out;
    }

    template <typename T>
    static T Load(const std::string& key, const T& defaultValue) {
        auto v = Load<T>(key);
        return v ? *v : defaultValue;
    }

    // Forgets what is in memory, so the next access reads the file again.
    static void ResetForTests();

private:
    static bool SaveEntry(const std::string& key, const std::string& type, engine::Json value);
    static const engine::Json* FindValue(const std::string& key, const std::string& type);
    static void ReportUnreadable(const std::string& key, const std::string& type);
};

}  // namespace platform
