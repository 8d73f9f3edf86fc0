#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/JsonUtility.h"
#include "platform/save/SaveValue.h"

namespace platform {

// The save-file serializer: typed values stored and loaded by key in one default file in the
// persistent data folder. The file is a JSON object whose members are
//   "key": {"type": "<type name>", "value": <value>}
// Every save rewrites the whole file through a temporary file and a rename, so a crash or a
// full disk during a write leaves the previous file as it was. The text of every entry is kept
// in memory, so a save spells out only the value it stores and joins the rest as they are.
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
    static bool Save(std::string_view key, const T& value) {
        static const std::string head = EntryHead(SaveValue<T>::TypeName());
        std::string& text = EntryBuffer();
        text.assign(head);
        SaveValue<T>::AppendText(text, value);
        text += '}';
        return SaveEntry(key);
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

    // The list under `key`, read entry by entry: an entry that cannot be read as T takes the
    // entry of `defaults` at its place, and `replaced` counts such entries (logged as a
    // warning). None when the key is missing or its value is not such a list at all.
    template <typename T>
    static std::optional<std::vector<T>> LoadEach(const std::string& key, const std::vector<T>& defaults, size_t& replaced) {
        using List = std::vector<T>;
        const engine::Json* value = FindValue(key, SaveValue<List>::TypeName());
        if (!value) return std::nullopt;
        List out;
        size_t bad = 0;
        if (!SaveValue<List>::DecodeEach(*value, out, defaults, bad)) {
            ReportUnreadable(key, SaveValue<List>::TypeName());
            return std::nullopt;
        }
        if (bad > 0) ReportUnreadableEntries(key, SaveValue<List>::TypeName(), bad);
        replaced += bad;
        return out;
    }

    // Keeps the file as it was read at start beside it, under the next free ".corrupt" name,
    // before a value read from it is replaced; once per load, and only when it was read from
    // a file. `why` is logged.
    static void KeepOriginal(const std::string& why);

    template <typename T>
    static T Load(const std::string& key, const T& defaultValue) {
        auto v = Load<T>(key);
        return v ? *v : defaultValue;
    }

    // Forgets what is in memory, so the next access reads the file again.
    static void ResetForTests();

private:
    // The start of an entry's text up to its value: {"type":"<type>","value":
    static std::string EntryHead(const std::string& type);
    // Where Save spells out an entry's text before SaveEntry stores it under `key`.
    static std::string& EntryBuffer();
    static bool SaveEntry(std::string_view key);
    static const engine::Json* FindValue(const std::string& key, const std::string& type);
    static void ReportUnreadable(const std::string& key, const std::string& type);
    static void ReportUnreadableEntries(const std::string& key, const std::string& type, size_t count);
};

}  // namespace platform
