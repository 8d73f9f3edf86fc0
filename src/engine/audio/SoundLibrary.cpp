/*
 * Reads the sound definitions from the JSON files of the sounds folder and makes clips from them
 * on request. The public lookups call Load first, which does nothing while the folder stays the
 * same, so the first lookup pays for the reading. They share one static state: definitions by
 * name, and the clips already made from them, so that repeated requests for a name get the same
 * object until a reload or reset.
 */
#include "engine/audio/SoundLibrary.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/JsonNesting.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {
struct State {
    bool loaded = false;
    bool hooked = false;
    uint64_t generation = 0;  // counts the loads and resets
    std::string folder;
    struct Definition {
        ClipDefinition clip;
        float length = 0;  // its Length(), known from reading it
    };
    std::map<std::string, Definition> definitions;
    std::map<std::string, std::shared_ptr<AudioClip>> clips;
};
State& S() {
    static State s;
    return s;
}

void Load() {
    auto& s = S();
    std::string folder = Resources::AssetPath("sounds");
    if (s.loaded && s.folder == folder) return;
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddResetHook([] { SoundLibrary::ResetForTests(); });
    }
    // Set before reading, so an unreadable folder is reported once and not tried again until the
    // folder path changes or a reset.
    s.loaded = true;
    ++s.generation;
    s.folder = folder;
    s.definitions.clear();
    // Clips already handed out stay alive through their shared pointers, but a later request makes
    // a new object.
    s.clips.clear();
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    if (ec) {
        Log::Error("Sounds: cannot read the folder " + folder);
        return;
    }
    // Directory order is unspecified; sorting makes it predictable which file wins when two define
    // the same name.
    std::sort(files.begin(), files.end());
    for (auto& file : files) {
        std::string fname = file.filename().string();
        auto text = Files::ReadText(file.string());
        if (text && JsonNesting::TooDeep(*text)) {
            Log::Error("Sounds: " + fname + " nests deeper than " + std::to_string(JsonNesting::kMaxDepth) + " levels; its sounds are left out");
            continue;
        }
        nlohmann::json j;
        if (text && !JsonReader::TryParse(*text, j)) j = nlohmann::json::parse(*text, nullptr, false);
        if (!text || j.is_discarded() || !j.is_object()) {
            Log::Error("Sounds: " + fname + " is not a JSON object; its sounds are left out");
            continue;
        }
        for (auto& [name, body] : j.items()) {
            std::string error;
            float length = 0;
            auto def = ClipDefinition::FromJson(body, error, &length);
            if (!def) {
                // A bad clip is left out on its own; the file's other clips still load.
                Log::Error("Sounds: " + fname + ": clip '" + name + "': " + error);
                continue;
            }
            if (s.definitions.count(name)) Log::Warning("Sounds: " + fname + ": clip '" + name + "' is defined again; the later one is kept");
            s.definitions[name] = {std::move(*def), length};
        }
    }
}
}  // namespace

std::shared_ptr<AudioClip> SoundLibrary::Clip(const std::string& name) {
    Load();
    auto& s = S();
    if (auto it = s.clips.find(name); it != s.clips.end()) return it->second;
    auto d = s.definitions.find(name);
    if (d == s.definitions.end()) {
        // Misses are not remembered, so each request for an unknown name logs again.
        Log::Error("Sounds: no clip named '" + name + "'");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(name, d->second.clip, d->second.length);
    s.clips[name] = clip;
    return clip;
}

// Loads first, so a pending reload is counted before the number is answered.
uint64_t SoundLibrary::Generation() {
    Load();
    return S().generation;
}

bool SoundLibrary::Has(const std::string& name) {
    Load();
    return S().definitions.count(name) > 0;
}

std::vector<std::string> SoundLibrary::Names() {
    Load();
    std::vector<std::string> out;
    for (auto& [n, d] : S().definitions) out.push_back(n);
    return out;
}

// The next lookup reads the folder again, even at the same path.
void SoundLibrary::ResetForTests() {
    auto& s = S();
    s.loaded = false;
    ++s.generation;
    s.definitions.clear();
    s.clips.clear();
}

}  // namespace engine
