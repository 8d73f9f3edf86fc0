/*
 * Turns JSON picture files into shared sprites through two caches. One keeps, by path, each file's
 * text with its parsed values or its error, and lasts as long as the process; the other holds the
 * sprites handed out, by set, and is emptied on a reset. LoadSet and Get both go through
 * LoadIndexed, which on a miss reads the file, has Remembered parse it only if the text is new,
 * and copies the values into fresh sprites. Both caches are statics without locks, so calls must
 * not overlap between threads.
 */
#include "engine/world/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/HexColor.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

// byName shares its sprites with the list, so Get and LoadSet hand out the same objects, which
// matters as sprites are compared by identity.
struct Set {
    std::vector<SpritePtr> sprites;                     // in file order
    std::unordered_map<std::string, SpritePtr> byName;  // names are unique within a set
};

struct Store {
    std::map<std::string, Set, std::less<>> sets;
    std::set<std::string> reported;  // "set/name" of missing sprites already logged
    std::set<std::string> broken;    // sets whose file is missing or broken (logged once)
    // The set asked for last (screens ask for many sprites of one set in a row); map entries
    // stay in place until the reset clears both.
    const std::string* lastName = nullptr;
    // Null means that no set is remembered; it is tested before lastName is followed.
    const Set* lastSet = nullptr;
};

Store& S() {
    static Store store;
    return store;
}

// What each picture file read in this process gave, by path: its text and the sprites or the
// reason it was refused. Kept over resets: a file whose text is unchanged gives what it gave
// before without being parsed again (sprites are made afresh from the values, so every reset
// still hands out new ones). The files of a folder are all read ahead when the library is
// first used there, so a scene's first look at a set does not parse it in the middle of play.
struct ParsedFile {
    std::string text;
    // False together with an empty error marks an entry not filled in yet; Remembered relies on
    // this to tell a new entry from a refused file.
    bool ok = false;
    // Held by value, so no sprite handed out is the cache's own object.
    std::vector<Sprite> sprites;
    std::string error;
};

struct ParsedFiles {
    // References to the entries survive a rehash, so Remembered can return one while more files
    // are added.
    std::unordered_map<std::string, ParsedFile> byPath;
    std::set<std::string> foldersRead;
};

ParsedFiles& P() {
    static ParsedFiles files;
    return files;
}

// Gives the entry of a path, parsing only when its text differs from the one kept. Refused files
// are kept too: the same bad text gives the same error again without another parse.
const ParsedFile& Remembered(const std::string& file, std::string&& text) {
    ParsedFile& entry = P().byPath[file];
    if (entry.ok || !entry.error.empty()) {
        if (entry.text == text) return entry;
        // Starts from an empty entry so that sprites or an error of the earlier text cannot mix
        // with the new result.
        entry = ParsedFile{};
    }
    std::string error;
    if (auto parsed = SpriteLibrary::Parse(text, file, &error)) {
        entry.ok = true;
        entry.sprites.reserve(parsed->size());
        for (const SpritePtr& s : *parsed) entry.sprites.push_back(*s);
    } else {
        entry.error = std::move(error);
    }
    // Moved only now, because Parse reads from this string.
    entry.text = std::move(text);
    return entry;
}

// Reads ahead every picture file of the folder (once per folder and process); logs nothing, as
// what a file holds is only reported when its set is asked for.
void ReadAhead(const std::string& folder) {
    // The folder is marked before it is read, so one that cannot be opened is not tried again.
    if (!P().foldersRead.insert(folder).second) return;
    std::error_code ec;
    // The error_code forms report through ec instead of throwing; a missing folder just skips the
    // loop.
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        if (path.extension() != ".json" || !Resources::IsSafeName(path.stem().string())) continue;
        // Must be spelt as in LoadIndexed, since this string is the cache key.
        const std::string file = folder + "/" + path.filename().string();
        if (P().byPath.count(file)) continue;
        if (auto text = Files::ReadText(file)) Remembered(file, std::move(*text));
    }
}

bool gHooked = false;

void EnsureHooked() {
    if (gHooked) return;
    // Stays set over resets, so the hook is added once per process.
    gHooked = true;
    Engine::AddResetHook([] { SpriteLibrary::ResetForTests(); });
}

// Returns false in every case, so a check can report and leave in one statement; a null `error`
// drops the reason.
bool Fail(std::string* error, const std::string& where, const std::string& why) {
    if (error) *error = where + ": " + why;
    return false;
}

// Checks one entry and appends it to `out` only when all its keys are good. `names` carries the
// names of the earlier entries, which is how a duplicate is found.
bool ParseSprite(const Json& j, size_t index, const std::string& file, std::set<std::string>& names,
                 std::vector<SpritePtr>& out, std::string* error) {
    std::string where = "Picture file '" + file + "', sprite #" + std::to_string(index);
    if (!j.is_object()) return Fail(error, where, "must be an object");
    auto name = j.find("name"sv);
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty())
        return Fail(error, where, "'name' is missing");
    auto s = std::make_shared<Sprite>();
    s->name = name->get<std::string>();
    // The default label; a "label" key below replaces it, even with an empty text.
    s->label = s->name;
    where = "Picture file '" + file + "', sprite '" + s->name + "'";
    // A new key must be added here as well, or the loop below refuses it.
    static constexpr std::string_view kKeys[] = {"name", "shape", "color", "size", "label", "file"};
    for (auto it = j.begin(); it != j.end(); ++it)
        if (std::find(std::begin(kKeys), std::end(kKeys), std::string_view(it.key())) == std::end(kKeys))
            return Fail(error, where, "unknown key '" + it.key() + "'");
    if (!names.insert(s->name).second) return Fail(error, where, "the sprite is defined twice");
    auto size = j.find("size"sv);
    // Each side must be above 0 and at most 100000: [100000, 0.5] passes, [0, 50] and [100001, 50]
    // do not.
    if (size == j.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number() ||
        !((*size)[0].get<double>() > 0) || !((*size)[1].get<double>() > 0) || (*size)[0].get<double>() > 100000 ||
        (*size)[1].get<double>() > 100000)
        return Fail(error, where, "'size' must be [width, height] in pixels, both above 0");
    s->size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    if (auto shape = j.find("shape"sv); shape != j.end()) {
        // A value that is no string and an unknown shape name both end as nullopt and share one
        // message.
        auto parsed = shape->is_string() ? ParsePlaceholderShape(shape->get<std::string>()) : std::nullopt;
        if (!parsed) return Fail(error, where, "'shape' must be rect, roundrect, ellipse, triangle, diamond or star");
        s->shape = *parsed;
    }
    if (auto color = j.find("color"sv); color != j.end()) {
        // A refused colour drops the whole sprite, so it does not matter what the call left in
        // s->color.
        if (!color->is_string() || !ParseHexColor(color->get<std::string>(), s->color))
            return Fail(error, where, "'color' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    if (auto label = j.find("label"sv); label != j.end()) {
        if (!label->is_string()) return Fail(error, where, "'label' must be a text");
        s->label = label->get<std::string>();
    }
    if (auto pic = j.find("file"sv); pic != j.end()) {
        // Two dots in a row are refused anywhere in the text, so "a..b.png" fails too.
        if (!pic->is_string() || pic->get<std::string>().empty() || pic->get<std::string>().find("..") != std::string::npos)
            return Fail(error, where, "'file' must name a picture below the assets folder");
        s->file = pic->get<std::string>();
    }
    out.push_back(std::move(s));
    return true;
}

}  // namespace

std::string SpriteLibrary::Folder() { return Resources::AssetPath("pictures"); }

// All or nothing: the first bad entry refuses the whole file. An empty "sprites" list is valid and
// gives an empty vector, not nullopt.
std::optional<std::vector<SpritePtr>> SpriteLibrary::Parse(std::string_view text, const std::string& file,
                                                          std::string* error) {
    const std::string where = "Picture file '" + file + "'";
    Json j;
    std::string parseError;
    if (!JsonUtility::Parse(text, j, &parseError)) {
        Fail(error, where, "not valid JSON: " + parseError);
        return std::nullopt;
    }
    if (!j.is_object()) {
        Fail(error, where, "must hold a JSON object");
        return std::nullopt;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "sprites") {
            Fail(error, where, "unknown key '" + it.key() + "'");
            return std::nullopt;
        }
    auto sprites = j.find("sprites"sv);
    if (sprites == j.end() || !sprites->is_array()) {
        Fail(error, where, "'sprites' must be a list");
        return std::nullopt;
    }
    std::vector<SpritePtr> out;
    std::set<std::string> names;
    // Messages count entries from 0, so "sprite #0" is the first in the list.
    for (size_t i = 0; i < sprites->size(); ++i)
        if (!ParseSprite((*sprites)[i], i, file, names, out, error)) return std::nullopt;
    return out;
}

namespace {
// Keeps the addresses of both arguments, so they must be the map entry's own key and value; a
// caller's string could be gone by the next lookup.
const Set& Remember(Store& store, const std::string& name, const Set& set) {
    store.lastName = &name;
    store.lastSet = &set;
    return set;
}

// Finds a set or loads it. A failed load is stored as an empty set, so it is neither tried nor
// logged again before a reset.
const Set& LoadIndexed(const std::string& set) {
    Store& store = S();
    if (store.lastSet && *store.lastName == set) return *store.lastSet;
    EnsureHooked();
    auto& sets = store.sets;
    if (auto it = sets.find(set); it != sets.end()) return Remember(store, it->first, it->second);
    std::vector<SpritePtr> sprites;
    // Marked broken up front and unmarked only after a good reading, so each failing path below
    // leaves the mark that keeps Get quiet.
    store.broken.insert(set);
    if (!Resources::IsSafeName(set)) {
        Log::Error("Pictures: '" + set + "' is not a picture set name");
    } else {
        const std::string folder = SpriteLibrary::Folder();
        ReadAhead(folder);
        const std::string file = folder + "/" + set + ".json";
        // Read again even after ReadAhead: a file changed since then has another text and is
        // parsed anew.
        if (auto text = Files::ReadText(file)) {
            const ParsedFile& parsed = Remembered(file, std::move(*text));
            if (parsed.ok) {
                sprites.reserve(parsed.sprites.size());
                for (const Sprite& s : parsed.sprites) sprites.push_back(std::make_shared<Sprite>(s));
                store.broken.erase(set);
            } else {
                Log::Error(parsed.error);
            }
        } else {
            Log::Error("Pictures: no picture file '" + file + "'");
        }
    }
    auto it = sets.try_emplace(set).first;
    Set& entry = it->second;
    entry.sprites = std::move(sprites);
    for (const SpritePtr& s : entry.sprites) entry.byName.emplace(s->name, s);
    return Remember(store, it->first, entry);
}
}  // namespace

// The reference holds until the next reset clears the sets.
const std::vector<SpritePtr>& SpriteLibrary::LoadSet(const std::string& set) { return LoadIndexed(set).sprites; }

SpritePtr SpriteLibrary::Get(const std::string& set, const std::string& name) {
    const Set& entry = LoadIndexed(set);
    if (auto it = entry.byName.find(name); it != entry.byName.end()) return it->second;
    Store& store = S();
    // The broken test comes first, so names asked of an unreadable set are not recorded; insert
    // succeeds only the first time, which gives one line per name.
    if (!store.broken.count(set) && store.reported.insert(set + "/" + name).second)
        Log::Error("Pictures: no sprite '" + name + "' in the picture set '" + set + "'");
    return nullptr;
}

namespace {
uint64_t gGeneration = 0;
}

uint64_t SpriteLibrary::Generation() { return gGeneration; }

// Leaves the parsed files alone, so unchanged text is not parsed again. Sprites that callers still
// hold live on, but differ in identity from those Get returns afterwards.
void SpriteLibrary::ResetForTests() {
    ++gGeneration;
    // Both point into `sets` and would dangle once it is cleared.
    S().lastName = nullptr;
    S().lastSet = nullptr;
    S().sets.clear();
    S().reported.clear();
    S().broken.clear();
}

}  // namespace engine
