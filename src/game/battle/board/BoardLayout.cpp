/*
 * Reads the board layout from JSON on top of built-in defaults. Load fetches the text and passes
 * Read to LastGoodReading, while Parse calls Read directly. Read fills one layout key by key and,
 * at the first bad value, returns a second, untouched one, so callers never get a half-read mix.
 */
#include "game/battle/board/BoardLayout.h"

#include <optional>
#include <utility>

#include "engine/core/Files.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/common/util/LastGoodReading.h"

namespace {

using engine::Json;

// `out` needs room for maxCount numbers. Places beyond the array's end keep the caller's values:
// [1, 2] read into three zeros leaves the third at 0.
bool ReadNumbers(const Json& v, float* out, size_t minCount, size_t maxCount) {
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount) return false;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_number()) return false;
        out[i] = v[i].get<float>();
    }
    return true;
}

}  // namespace

std::array<engine::Vector2, 25> BoardLayout::DefaultPanels() {
    std::array<engine::Vector2, 25> out{};
    // Index 7 is column 2 of row 1, at (0, 110); y falls as the rows go down.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x) out[static_cast<size_t>(x + 5 * y)] = {-220 + kPitch * x, 220 - kPitch * y};
    return out;
}

BoardLayout BoardLayout::Parse(std::string_view text, const std::string& what) {
    bool read = false;
    return Read(text, what, read);
}

BoardLayout BoardLayout::Read(std::string_view text, const std::string& what, bool& read) {
    read = false;
    BoardLayout defaults;
    BoardLayout l;
    Json j;
    std::string error;
    // Leaves `read` false, so the caller can tell these defaults from a good reading.
    auto fail = [&](const std::string& why) {
        engine::Log::Error("BoardLayout: cannot read " + what + ": " + why + "; using the built-in layout");
        return defaults;
    };
    // An empty error here means the JSON was valid but not an object.
    if (!engine::JsonUtility::Parse(text, j, &error) || !j.is_object()) return fail(error.empty() ? "not a JSON object" : error);
    if (auto it = j.find("Panels"); it != j.end()) {
        float v[3] = {0, 0, 0};
        if (!ReadNumbers(*it, v, 2, 3)) return fail("\"Panels\" is not [x, y] or [x, y, z]");
        l.panelsPos = {v[0], v[1], v[2]};
    }
    // The pointers lead into `l`, so a key that is absent leaves its default in place.
    for (auto [key, out] : {std::pair<const char*, float*>{"PanelsScale", &l.panelsScale}, {"PanelScale", &l.panelScale},
                            {"SwipePos", &l.swipePosY}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_number()) return fail(std::string("\"") + key + "\" is not a number");
        *out = it->get<float>();
    }
    // A panelsScale of 0 would make WorldPitch 0 and put all cells on one point.
    if (!(l.panelsScale > 0) || !(l.panelScale > 0)) return fail("the scales must be above 0");
    if (auto it = j.find("panelLocal"); it != j.end()) {
        // All 25 positions or none: a shorter list is refused, not filled up with defaults.
        if (!it->is_array() || it->size() != 25) return fail("\"panelLocal\" does not hold 25 panels");
        for (size_t i = 0; i < 25; ++i) {
            float v[2] = {0, 0};
            if (!ReadNumbers((*it)[i], v, 2, 2)) return fail("panel " + std::to_string(i) + " is not [x, y]");
            l.panels[i] = {v[0], v[1]};
        }
    }
    read = true;
    return l;
}

BoardLayout BoardLayout::Load() {
    std::optional<std::string> text = engine::Files::ReadText(engine::Resources::AssetPath(kFile));
    if (!text) {
        engine::Log::Error(std::string("BoardLayout: cannot read ") + kFile + ": the file is missing; using the built-in layout");
        return BoardLayout{};
    }
    // Every battle reads the file; the same text as the last one read well gives its layout again.
    static LastGoodReading<BoardLayout> last;
    // The flag is needed because a failed reading also returns a usable layout.
    return last.Get(std::move(*text), [](const std::string& t, bool& ok) { return Read(t, kFile, ok); });
}
