/*
 * Turns figure files into shared read-only definitions and makes objects that play them. Load
 * checks the name, reads the file, hands the text to Parse and keeps the outcome in one cache.
 * Instantiate and RegisterTemplates both go through Load, so they share its cached results. Parse
 * uses neither the cache nor the disk and stops at the first fault it finds.
 */
#include "engine/anim/FigureLibrary.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/HexColor.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Templates.h"

namespace engine {
namespace {

using namespace std::string_view_literals;

// A null value is a remembered failure: Load finds the entry and returns it without reading the
// file or logging again.
std::map<std::string, std::shared_ptr<const FigureDefinition>>& Cache() {
    static std::map<std::string, std::shared_ptr<const FigureDefinition>> cache;
    return cache;
}

bool gHooked = false;

// ResetForTests leaves the flag set, so loading after a reset does not add a second hook.
void EnsureHooked() {
    if (gHooked) return;
    gHooked = true;
    Engine::AddResetHook([] { FigureLibrary::ResetForTests(); });
}

// Carries the place being read and the caller's error slot through the parse steps, so that each
// message says where the fault is.
struct Reader {
    std::string where;  // "Figure file 'x'" or "Figure file 'x', clip 'y'"
    std::string* error;

    // The result is false in every case, so a caller can report and leave in one statement. A null
    // `error` drops the message.
    bool Fail(const std::string& why) {
        if (error) *error = where + ": " + why;
        return false;
    }

    bool OnlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (std::find(keys.begin(), keys.end(), std::string_view(it.key())) == keys.end())
                return Fail("unknown key '" + it.key() + "'");
        }
        return true;
    }

    // `out` is written only on success, so an absent optional key keeps the default: without
    // "tracks", trackCount stays 1.
    bool WholeNumber(const Json& object, std::string_view key, int min, int& out, bool required) {
        auto it = object.find(key);
        if (it == object.end()) return required ? Fail("'" + std::string(key) + "' is missing") : true;
        // The range is tested as long long before the value is narrowed to int, so 5000000000 is
        // refused here and not cut down to some other number.
        if (!it->is_number_integer() || it->get<long long>() < min || it->get<long long>() > 1000000)
            return Fail("'" + std::string(key) + "' must be a whole number of at least " + std::to_string(min));
        out = it->get<int>();
        return true;
    }
};

// Fills `look` field by field, so a failure can leave it half filled; both callers then discard
// it. A missing label is left empty, because the default differs between a figure and a clip.
bool ParseLook(const Json& j, Reader& r, FigureLook& look) {
    if (!j.is_object()) return r.Fail("'look' must be an object");
    if (!r.OnlyKeys(j, {"shape", "color", "size", "label"})) return false;
    auto shape = j.find("shape"sv);
    if (shape == j.end() || !shape->is_string()) return r.Fail("'look.shape' is missing");
    static const std::pair<const char*, FigureShape> kShapes[] = {
        {"rectangle", FigureShape::Rectangle}, {"roundrect", FigureShape::RoundRect}, {"ellipse", FigureShape::Ellipse},
        {"triangle", FigureShape::Triangle},   {"diamond", FigureShape::Diamond},     {"star", FigureShape::Star}};
    auto found = std::find_if(std::begin(kShapes), std::end(kShapes),
                              [&](const auto& s) { return shape->get<std::string>() == s.first; });
    if (found == std::end(kShapes))
        return r.Fail("'look.shape' must be rectangle, roundrect, ellipse, triangle, diamond or star, not '" +
                      shape->get<std::string>() + "'");
    look.shape = found->second;
    auto color = j.find("color"sv);
    if (color == j.end() || !color->is_string() || !ParseHexColor(color->get<std::string>(), look.color))
        return r.Fail("'look.color' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    auto size = j.find("size"sv);
    // The order matters: the elements are indexed only after the array and its length of 2 are
    // confirmed.
    if (size == j.end() || !size->is_array() || size->size() != 2 || !(*size)[0].is_number() || !(*size)[1].is_number() ||
        !((*size)[0].get<double>() > 0) || !((*size)[1].get<double>() > 0))
        return r.Fail("'look.size' must be [width, height] in pixels, both above 0");
    look.size = {(*size)[0].get<float>(), (*size)[1].get<float>()};
    if (auto label = j.find("label"sv); label != j.end()) {
        if (!label->is_string()) return r.Fail("'look.label' must be a text");
        look.label = label->get<std::string>();
    }
    return true;
}

// Appends to `def` only once the whole clip is valid, so a clip's place in the list equals its
// index in the file.
bool ParseClip(const Json& j, size_t index, const std::string& file, FigureDefinition& def, std::string* error) {
    Reader r{"Figure file '" + file + "', clip #" + std::to_string(index), error};
    if (!j.is_object()) return r.Fail("must be an object");
    FigureClip clip;
    auto name = j.find("name"sv);
    if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) return r.Fail("'name' is missing");
    clip.name = name->get<std::string>();
    // Until the name is known, messages give the position counted from 0; from here on they give
    // the name. That is why the name is read before the unknown keys are checked.
    r.where = "Figure file '" + file + "', clip '" + clip.name + "'";
    if (!r.OnlyKeys(j, {"name", "frames", "fps", "plays", "look"})) return false;
    // `def` holds just the clips before this one, so the second of two equal names is the one
    // refused. ClipIndex answers the first match, so a duplicate could not be reached by name.
    if (def.ClipIndex(clip.name) >= 0) return r.Fail("the clip is defined twice");
    if (!r.WholeNumber(j, "frames", 1, clip.frameCount, true)) return false;
    auto fps = j.find("fps"sv);
    if (fps == j.end()) return r.Fail("'fps' is missing");
    if (!fps->is_number() || !(fps->get<double>() > 0) || !(fps->get<double>() <= 1000))
        return r.Fail("'fps' must be a frame rate above 0");
    clip.frameRate = fps->get<float>();
    if (!r.WholeNumber(j, "plays", 0, clip.playCount, true)) return false;
    if (auto look = j.find("look"sv); look != j.end()) {
        FigureLook own;
        if (!ParseLook(*look, r, own)) return false;
        // The test is for the key, not for an empty text: a clip that writes an empty label keeps
        // it.
        if (!look->contains("label"sv)) own.label = def.look.label;
        clip.look = std::move(own);
    }
    def.clips.push_back(std::move(clip));
    return true;
}

}  // namespace

std::string FigureLibrary::Folder() { return Resources::AssetPath("figures"); }

std::vector<std::string> FigureLibrary::Names() {
    std::vector<std::string> out;
    std::error_code ec;
    // With the error_code, a folder that cannot be opened gives an empty range and so an empty
    // list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec)) {
        if (entry.path().extension() == ".json") out.push_back(entry.path().stem().string());
    }
    // Directory order is unspecified; sorting makes the list, and the order of registration,
    // repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::shared_ptr<const FigureDefinition> FigureLibrary::Parse(std::string_view text, const std::string& name,
                                                             const std::string& file, std::string* error) {
    Reader r{"Figure file '" + file + "'", error};
    Json j;
    std::string parseError;
    if (!JsonUtility::Parse(text, j, &parseError)) {
        r.Fail("not valid JSON: " + parseError);
        return nullptr;
    }
    if (!j.is_object()) {
        r.Fail("must hold a JSON object");
        return nullptr;
    }
    if (!r.OnlyKeys(j, {"look", "tracks", "clips"})) return nullptr;
    auto def = std::make_shared<FigureDefinition>();
    def->name = name;
    def->file = file;
    auto look = j.find("look"sv);
    if (look == j.end()) {
        r.Fail("'look' is missing");
        return nullptr;
    }
    // The figure's look has to be complete, label included, before the clips are read, since
    // ParseClip borrows that label.
    if (!ParseLook(*look, r, def->look)) return nullptr;
    if (!look->contains("label"sv)) def->look.label = name;
    if (!r.WholeNumber(j, "tracks", 1, def->trackCount, false)) return nullptr;
    // WholeNumber lets through values up to 1000000, but a player allocates one Track for each,
    // hence the tighter limit.
    if (def->trackCount > 16) {
        r.Fail("'tracks' must be at most 16");
        return nullptr;
    }
    auto clips = j.find("clips"sv);
    if (clips == j.end() || !clips->is_array()) {
        r.Fail("'clips' must be a list");
        return nullptr;
    }
    // One bad clip rejects the whole figure; the clips already read go with it.
    for (size_t i = 0; i < clips->size(); ++i)
        if (!ParseClip((*clips)[i], i, file, *def, error)) return nullptr;
    return def;
}

std::shared_ptr<const FigureDefinition> FigureLibrary::Load(const std::string& name) {
    EnsureHooked();
    auto& cache = Cache();
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::shared_ptr<const FigureDefinition> def;
    // The name becomes part of a path, so it is checked before that path is built.
    if (!Resources::IsSafeName(name, true)) {
        Log::Error("Figures: '" + name + "' is not a figure name");
    } else {
        const std::string file = Folder() + "/" + name + ".json";
        if (auto text = Files::ReadText(file)) {
            std::string error;
            def = Parse(*text, name, file, &error);
            if (!def) Log::Error(error);
        } else {
            Log::Error("Figures: no figure file '" + file + "'");
        }
    }
    cache[name] = def;
    return def;
}

// The definition is loaded before the object is created, so a failure leaves no empty object
// behind.
GameObject* FigureLibrary::Instantiate(const std::string& name, Transform* parent) {
    auto def = Load(name);
    if (!def) return nullptr;
    GameObject* go = GameObject::Create(name, parent);
    go->AddComponent<SpriteAnimationPlayer>()->SetDefinition(std::move(def));
    return go;
}

int FigureLibrary::RegisterTemplates() {
    int n = 0;
    for (const std::string& name : Names()) {
        if (!Load(name)) continue;
        // The name is captured by copy because the list it comes from is gone when the template is
        // used. Each use calls Load again, so after a reset the file is read afresh.
        Templates::Register(name, [name](Transform* parent) { return Instantiate(name, parent); });
        ++n;
    }
    return n;
}

// Players hold their own shared_ptr to a definition, so those already made keep working after the
// cache is emptied.
void FigureLibrary::ResetForTests() { Cache().clear(); }

}  // namespace engine
