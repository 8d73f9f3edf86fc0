#include "platform/save/SaveFile.h"

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace platform {
namespace {

// One member of the file's object, in file order.
struct Entry {
    std::string key;
    // The key as JSON text with the colon after it.
    std::string keyText;
    // The entry's JSON text; empty until first needed for an entry read from the file.
    std::string text;
    // The entry as JSON; empty until first read for an entry saved since the load.
    std::optional<engine::Json> value;
};

struct Cache {
    bool loaded = false;
    // The data folder's setting when `path` was worked out.
    std::string folder;
    std::string path;
    std::vector<Entry> entries;
    // The file's text as read at load, until a copy of it was kept.
    std::optional<std::string> original;
    // Where Save spells out an entry, and where the file's text is joined; kept to reuse them.
    std::string entryBuffer;
    std::string fileText;
};

Cache& State() {
    static Cache cache;
    static const bool resetRegistered = [] {
        engine::Engine::AddResetHook([] { SaveFile::ResetForTests(); });
        return true;
    }();
    (void)resetRegistered;
    return cache;
}

// A file that exists but cannot be read or parsed is moved aside before anything is written,
// so whatever it held is still there for a person to recover. An earlier copy set aside is
// kept too: the new one takes the first free name.
std::string FreeAsideName(const std::string& path) {
    std::string aside = path + ".corrupt";
    for (int n = 1; engine::Files::Exists(aside) && n < 1000; ++n) aside = path + ".corrupt" + std::to_string(n);
    return aside;
}

void SetAside(const std::string& path, const std::string& why) {
    std::string aside = FreeAsideName(path);
    if (!engine::Files::Exists(aside) && engine::Files::Move(path, aside))
        engine::Log::Error("SaveFile: " + path + " " + why + "; kept as " + aside + ", starting from defaults");
    else
        engine::Log::Error("SaveFile: " + path + " " + why + "; starting from defaults");
}

// Whether `text` opens more than `limit` objects and lists inside one another; brackets
// inside texts do not count.
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inText = false, escaped = false;
    for (char ch : text) {
        if (inText) {
            if (escaped) escaped = false;
            else if (ch == '\\') escaped = true;
            else if (ch == '"') inText = false;
        } else if (ch == '"') {
            inText = true;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return true;
        } else if ((ch == ']' || ch == '}') && depth > 0) {
            --depth;
        }
    }
    return false;
}

std::string KeyText(const std::string& key) { return engine::Json(key).dump() + ':'; }

Cache& Loaded() {
    Cache& c = State();
    // The file stays where it is while the data folder's setting names the same folder.
    const std::string& setting = engine::Settings::Get().persistentDataPath;
    if (c.loaded && !setting.empty() && setting == c.folder) return c;
    const std::string path = SaveFile::DefaultFilePath();
    c.folder = setting;
    if (c.loaded && c.path == path) return c;
    c.loaded = true;
    c.path = path;
    c.entries.clear();
    if (!engine::Files::Exists(path)) return c;
    auto text = engine::Files::ReadText(path);
    if (!text) {
        SetAside(path, "cannot be read");
        return c;
    }
    if (NestsDeeperThan(*text, SaveFile::kMaxNesting)) {
        SetAside(path, "is nested deeper than " + std::to_string(SaveFile::kMaxNesting) + " levels");
        return c;
    }
    engine::Json parsed;
    std::string error;
    if (!engine::JsonUtility::Parse(*text, parsed, &error)) {
        SetAside(path, "is not valid JSON (" + error + ")");
        return c;
    }
    if (!parsed.is_object()) {
        SetAside(path, "does not hold a JSON object");
        return c;
    }
    for (auto& [key, value] : parsed.get_ref<engine::Json::object_t&>())
        c.entries.push_back(Entry{key, KeyText(key), {}, std::move(value)});
    c.original = std::move(*text);
    return c;
}

Entry* Find(Cache& c, std::string_view key) {
    for (Entry& e : c.entries)
        if (e.key == key) return &e;
    return nullptr;
}

}  // namespace

std::string SaveFile::DefaultFilePath() { return engine::Files::PersistentPath(kDefaultFileName); }

bool SaveFile::KeyExists(const std::string& key) { return Find(Loaded(), key) != nullptr; }

std::string SaveFile::EntryHead(const std::string& type) { return "{\"type\":" + engine::Json(type).dump() + ",\"value\":"; }

std::string& SaveFile::EntryBuffer() { return State().entryBuffer; }

bool SaveFile::SaveEntry(std::string_view key) {
    Cache& c = Loaded();
    Entry* entry = Find(c, key);
    if (!entry) {
        std::string name(key);
        std::string keyText = KeyText(name);
        entry = &c.entries.emplace_back(Entry{std::move(name), std::move(keyText), {}, {}});
    }
    entry->text.swap(c.entryBuffer);
    entry->value.reset();

    // The whole object, as the JSON library would write it without indentation.
    std::string& out = c.fileText;
    out.clear();
    out += '{';
    for (Entry& e : c.entries) {
        if (e.text.empty()) e.text = e.value->dump();
        if (&e != &c.entries.front()) out += ',';
        out += e.keyText;
        out += e.text;
    }
    out += '}';
    if (engine::Files::WriteAtomic(c.path, out)) return true;
    engine::Log::Error("SaveFile: cannot save \"" + std::string(key) + "\"; " + c.path + " keeps its previous contents");
    return false;
}

const engine::Json* SaveFile::FindValue(const std::string& key, const std::string& type) {
    Entry* found = Find(Loaded(), key);
    if (!found) return nullptr;
    if (!found->value) {
        engine::Json parsed;
        if (!engine::JsonUtility::Parse(found->text, parsed, nullptr)) {
            ReportUnreadable(key, type);
            return nullptr;
        }
        found->value = std::move(parsed);
    }
    const engine::Json& entry = *found->value;
    if (!entry.is_object()) {
        ReportUnreadable(key, type);
        return nullptr;
    }
    auto t = entry.find("type");
    auto v = entry.find("value");
    if (t == entry.end() || v == entry.end() || !t->is_string() || t->get<std::string>() != type) {
        ReportUnreadable(key, type);
        return nullptr;
    }
    return &*v;
}

void SaveFile::ReportUnreadable(const std::string& key, const std::string& type) {
    engine::Log::Warning("SaveFile: the value of \"" + key + "\" cannot be read as " + type);
}

void SaveFile::ReportUnreadableEntries(const std::string& key, const std::string& type, size_t count) {
    engine::Log::Warning("SaveFile: " + std::to_string(count) + (count == 1 ? " entry" : " entries") + " of \"" + key +
                         "\" cannot be read as " + type);
}

void SaveFile::KeepOriginal(const std::string& why) {
    Cache& c = Loaded();
    if (!c.original) return;
    std::string aside = FreeAsideName(c.path);
    if (!engine::Files::Exists(aside) && engine::Files::WriteAtomic(aside, *c.original)) {
        engine::Log::Warning("SaveFile: " + why + "; " + c.path + " as it was is kept as " + aside);
        c.original.reset();
    } else {
        engine::Log::Error("SaveFile: " + why + "; " + c.path + " as it was cannot be kept aside");
    }
}

void SaveFile::ResetForTests() { State() = Cache{}; }

}  // namespace platform
