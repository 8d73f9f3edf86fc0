/*
 * Keeps preferences as one JSON object in memory, read from disk by the first access after start
 * or Unload. Setters and deletes change only that object; Save writes it out whole. Getters answer
 * the caller's default when the key is missing or holds another type, so reading never adds a key.
 */
#include "engine/core/PlayerPrefs.h"

#include "engine/core/Files.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
struct Store {
    bool loaded = false;
    Json values = Json::object();
};

Store& S() {
    static Store s;
    return s;
}

const char* kFile = "playerprefs.json";

Json& Values() {
    auto& s = S();
    if (!s.loaded) {
        // Set before the read, so a missing or unreadable file is tried once, not at each access,
        // until Unload clears the flag.
        s.loaded = true;
        s.values = Json::object();
        if (auto text = Files::ReadText(Files::PersistentPath(kFile))) {
            Json j;
            // The nesting test must come first: text that is too deep never reaches the parser.
            // Valid JSON that is not an object, such as [1, 2], is refused too.
            if (!JsonNesting::TooDeep(*text) && JsonUtility::Parse(*text, j) && j.is_object()) s.values = std::move(j);
            else Log::Error("PlayerPrefs: preference file is unreadable; starting empty");
        }
    }
    return s.values;
}
}  // namespace

void PlayerPrefs::SetInt(const std::string& key, int value) { Values()[key] = value; }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Values()[key] = static_cast<double>(value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Values()[key] = value; }

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_integer()) return defaultValue;
    return it->get<int>();
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_number_float()) return defaultValue;
    return it->get<float>();
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    auto& v = Values();
    auto it = v.find(key);
    if (it == v.end() || !it->is_string()) return defaultValue;
    return it->get<std::string>();
}

bool PlayerPrefs::HasKey(const std::string& key) { return Values().contains(key); }
void PlayerPrefs::DeleteKey(const std::string& key) { Values().erase(key); }
void PlayerPrefs::DeleteAll() { Values() = Json::object(); }

bool PlayerPrefs::Save() { return Files::WriteAtomic(Files::PersistentPath(kFile), Values().dump()); }

// Changes not yet saved are lost here.
void PlayerPrefs::Unload() { S() = Store{}; }

}  // namespace engine
