/*
 * Implements the typed lists behind the preference store with a few templates that work on any
 * item having Key and Value. Each public overload picks one list by the value's type and passes it
 * to a template, so the four types behave alike. Reads go through FindIgnoringCase, while writes,
 * tests and removals go through the exact-match helpers. Keys are unique only as far as callers
 * keep to UpdateOrAddData, since the lists themselves do not forbid duplicates. Nothing here
 * touches the disk; saving is the caller's task.
 */
#include "game/kit/utils/SharedPreferencesSaveFileModel.h"

#include <algorithm>

namespace aak {

namespace {
// Folds ASCII letters only, byte by byte: "Gold" equals "gOLD" because 'o' (111) minus 32 is 'O'
// (79). Bytes of other characters must match exactly, so accented letters keep their case.
bool EqualsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x >= 'a' && x <= 'z') x = static_cast<unsigned char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<unsigned char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// The first match in list order wins, and null means none. The pointer leads into the vector, so
// it is good only until that list changes.
template <typename Item>
const Item* FindIgnoringCase(const std::vector<Item>& items, const std::string& key) {
    for (const Item& item : items)
        if (EqualsIgnoreCase(item.Key, key)) return &item;
    return nullptr;
}

template <typename Item>
bool HasExact(const std::vector<Item>& items, const std::string& key) {
    return std::any_of(items.begin(), items.end(), [&](const Item& i) { return i.Key == key; });
}

// There is no early exit: a list can hold the same key more than once, and each copy must take the
// value so that none keeps an old one.
template <typename Item, typename V>
void SetExisting(std::vector<Item>& items, const std::string& key, const V& value) {
    for (Item& item : items)
        if (item.Key == key) item.Value = value;
}

// Tests with the same exact comparison that SetExisting uses, so a value is either stored in an
// entry or appended, never dropped.
template <typename Item, typename V>
void UpdateOrAdd(std::vector<Item>& items, const std::string& key, const V& value) {
    if (HasExact(items, key)) SetExisting(items, key, value);
    else items.emplace_back(key, value);
}

template <typename Item>
void RemoveExact(std::vector<Item>& items, const std::string& key) {
    std::erase_if(items, [&](const Item& i) { return i.Key == key; });
}
}  // namespace

std::optional<std::string> SharedPreferencesSaveFileModel::GetValueFromKey(const std::string& key,
                                                                           const std::optional<std::string>& defaultValue) const {
    const StringItem* item = FindIgnoringCase(StringData, key);
    // A stored empty text comes back as an empty text; only an absent key gives the default.
    return item ? std::optional<std::string>(item->Value) : defaultValue;
}
int32_t SharedPreferencesSaveFileModel::GetValueFromKey(const std::string& key, int32_t defaultValue) const {
    const IntItem* item = FindIgnoringCase(IntData, key);
    return item ? item->Value : defaultValue;
}
float SharedPreferencesSaveFileModel::GetValueFromKey(const std::string& key, float defaultValue) const {
    const FloatItem* item = FindIgnoringCase(FloatData, key);
    return item ? item->Value : defaultValue;
}
bool SharedPreferencesSaveFileModel::GetValueFromKey(const std::string& key, bool defaultValue) const {
    const BoolItem* item = FindIgnoringCase(BoolData, key);
    return item ? item->Value : defaultValue;
}

void SharedPreferencesSaveFileModel::UpdateOrAddData(const std::string& key, const std::optional<std::string>& value) {
    UpdateOrAdd(StringData, key, value.value_or(""));
}
void SharedPreferencesSaveFileModel::UpdateOrAddData(const std::string& key, int32_t value) { UpdateOrAdd(IntData, key, value); }
void SharedPreferencesSaveFileModel::UpdateOrAddData(const std::string& key, float value) { UpdateOrAdd(FloatData, key, value); }
void SharedPreferencesSaveFileModel::UpdateOrAddData(const std::string& key, bool value) { UpdateOrAdd(BoolData, key, value); }

// The second argument is not read; its type alone picks the overload and with it the list.
bool SharedPreferencesSaveFileModel::HasKeyFromObject(const std::string& key, const std::optional<std::string>&) const {
    return HasExact(StringData, key);
}
bool SharedPreferencesSaveFileModel::HasKeyFromObject(const std::string& key, int32_t) const { return HasExact(IntData, key); }
bool SharedPreferencesSaveFileModel::HasKeyFromObject(const std::string& key, float) const { return HasExact(FloatData, key); }
bool SharedPreferencesSaveFileModel::HasKeyFromObject(const std::string& key, bool) const { return HasExact(BoolData, key); }

// Does nothing when no entry has the key, whereas UpdateOrAddData would append one.
void SharedPreferencesSaveFileModel::SetValueForExistingKey(const std::string& key, const std::optional<std::string>& value) {
    SetExisting(StringData, key, value.value_or(""));
}
void SharedPreferencesSaveFileModel::SetValueForExistingKey(const std::string& key, int32_t value) { SetExisting(IntData, key, value); }
void SharedPreferencesSaveFileModel::SetValueForExistingKey(const std::string& key, float value) { SetExisting(FloatData, key, value); }
void SharedPreferencesSaveFileModel::SetValueForExistingKey(const std::string& key, bool value) { SetExisting(BoolData, key, value); }

// Appends without looking for the key. A second call with the same key leaves two entries: the
// getter reads the first, and Keys lists both.
void SharedPreferencesSaveFileModel::SetValueForNewKey(const std::string& key, const std::optional<std::string>& value) {
    StringData.emplace_back(key, value.value_or(""));
}
void SharedPreferencesSaveFileModel::SetValueForNewKey(const std::string& key, int32_t value) { IntData.emplace_back(key, value); }
void SharedPreferencesSaveFileModel::SetValueForNewKey(const std::string& key, float value) { FloatData.emplace_back(key, value); }
void SharedPreferencesSaveFileModel::SetValueForNewKey(const std::string& key, bool value) { BoolData.emplace_back(key, value); }

bool SharedPreferencesSaveFileModel::HasKey(const std::string& key) const {
    return HasKeyForString(key) || HasKeyForInt(key) || HasKeyForFloat(key) || HasKeyForBool(key);
}
bool SharedPreferencesSaveFileModel::HasKeyForString(const std::string& key) const { return HasExact(StringData, key); }
bool SharedPreferencesSaveFileModel::HasKeyForInt(const std::string& key) const { return HasExact(IntData, key); }
bool SharedPreferencesSaveFileModel::HasKeyForFloat(const std::string& key) const { return HasExact(FloatData, key); }
bool SharedPreferencesSaveFileModel::HasKeyForBool(const std::string& key) const { return HasExact(BoolData, key); }

// The same key can stand in several lists at once, so all four are searched.
void SharedPreferencesSaveFileModel::DeleteKey(const std::string& key) {
    DeleteString(key);
    DeleteInt(key);
    DeleteFloat(key);
    DeleteBool(key);
}
void SharedPreferencesSaveFileModel::DeleteString(const std::string& key) { RemoveExact(StringData, key); }
void SharedPreferencesSaveFileModel::DeleteInt(const std::string& key) { RemoveExact(IntData, key); }
void SharedPreferencesSaveFileModel::DeleteFloat(const std::string& key) { RemoveExact(FloatData, key); }
void SharedPreferencesSaveFileModel::DeleteBool(const std::string& key) { RemoveExact(BoolData, key); }

// Gives one result per entry, not per name: a key stored both as a text and as a whole number
// appears twice.
std::vector<std::string> SharedPreferencesSaveFileModel::Keys() const {
    std::vector<std::string> keys;
    for (const auto& i : StringData) keys.push_back(i.Key);
    for (const auto& i : BoolData) keys.push_back(i.Key);
    for (const auto& i : FloatData) keys.push_back(i.Key);
    for (const auto& i : IntData) keys.push_back(i.Key);
    return keys;
}

}  // namespace aak
