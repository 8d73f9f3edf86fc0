#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/kit/utils/BoolItem.h"
#include "game/kit/utils/FloatItem.h"
#include "game/kit/utils/IntItem.h"
#include "game/kit/utils/StringItem.h"

namespace aak {

// What "aak.dat" holds: four lists of typed entries. Setting, testing and deleting match keys
// exactly; getting ignores case. The value's type picks the list.
class SharedPreferencesSaveFileModel {
public:
    std::vector<StringItem> StringData;
    std::vector<IntItem> IntData;
    std::vector<FloatItem> FloatData;
    std::vector<BoolItem> BoolData;

    // The first entry whose key equals `key` ignoring case, else the default. Texts: with a
    // missing default and no entry the result is none.
    std::optional<std::string> GetValueFromKey(const std::string& key, const std::optional<std::string>& defaultValue) const;
    int32_t GetValueFromKey(const std::string& key, int32_t defaultValue) const;
    float GetValueFromKey(const std::string& key, float defaultValue) const;
    bool GetValueFromKey(const std::string& key, bool defaultValue) const;
    std::optional<std::string> GetValueFromKey(const std::string& key, const char* defaultValue) const {
        return GetValueFromKey(key, defaultValue ? std::optional<std::string>(defaultValue) : std::nullopt);
    }

    // Every entry with exactly this key takes the value; without one, a new entry is appended.
    // A missing text is stored as an empty text.
    void UpdateOrAddData(const std::string& key, const std::optional<std::string>& value);
    void UpdateOrAddData(const std::string& key, const char* value) {
        UpdateOrAddData(key, value ? std::optional<std::string>(value) : std::nullopt);
    }
    void UpdateOrAddData(const std::string& key, int32_t value);
    void UpdateOrAddData(const std::string& key, float value);
    void UpdateOrAddData(const std::string& key, bool value);

    // Whether the list of the value's type has the key.
    bool HasKeyFromObject(const std::string& key, const std::optional<std::string>& value) const;
    bool HasKeyFromObject(const std::string& key, int32_t value) const;
    bool HasKeyFromObject(const std::string& key, float value) const;
    bool HasKeyFromObject(const std::string& key, bool value) const;

    void SetValueForExistingKey(const std::string& key, const std::optional<std::string>& value);
    void SetValueForExistingKey(const std::string& key, int32_t value);
    void SetValueForExistingKey(const std::string& key, float value);
    void SetValueForExistingKey(const std::string& key, bool value);
    void SetValueForNewKey(const std::string& key, const std::optional<std::string>& value);
    void SetValueForNewKey(const std::string& key, int32_t value);
    void SetValueForNewKey(const std::string& key, float value);
    void SetValueForNewKey(const std::string& key, bool value);

    bool HasKey(const std::string& key) const;
    bool HasKeyForString(const std::string& key) const;
    bool HasKeyForInt(const std::string& key) const;
    bool HasKeyForFloat(const std::string& key) const;
    bool HasKeyForBool(const std::string& key) const;

    // Remove every entry with exactly this key: from all lists, or from one.
    void DeleteKey(const std::string& key);
    void DeleteString(const std::string& key);
    void DeleteInt(const std::string& key);
    void DeleteFloat(const std::string& key);
    void DeleteBool(const std::string& key);

    // Text keys, then booleans, floats and whole numbers.
    std::vector<std::string> Keys() const;
};
JSON_RECORD(SharedPreferencesSaveFileModel, StringData, IntData, FloatData, BoolData)

}  // namespace aak
