#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/world/Sprite.h"

namespace engine {

// Pictures by set, one JSON file per set in the assets folder "pictures":
//
//   {
//     "sprites": [
//       { "name": "MaouNormal", "shape": "ellipse", "color": "#4A148C", "size": [128, 128], "label": "Maou" },
//       { "name": "Title", "file": "pictures/title.png", "size": [750, 1334] }
//     ]
//   }
//
// name: unique, non-empty; size: width and height in pixels; shape (default "rect", the names of
// ParsePlaceholderShape), color ("#RRGGBB" or "#RRGGBBAA", default white) and label (default the
// name) give the placeholder art; file (optional, below the assets folder) a picture drawn
// instead. Unknown keys are errors, so a misspelt key never passes unnoticed.
class SpriteLibrary {
public:
    static std::string Folder();
    // The sprites of a set in file order, read once and kept. A missing or broken file gives an
    // empty list and one error line naming the file until the next reset.
    static const std::vector<SpritePtr>& LoadSet(const std::string& set);
    // One sprite of a set; null when it is not there, with one error line per missing name
    // (none more when the whole set could not be read).
    static SpritePtr Get(const std::string& set, const std::string& name);
    // Reads a set; on failure answers nothing and puts the reason, naming `file`, in `error`.
    static std::optional<std::vector<SpritePtr>> Parse(std::string_view text, const std::string& file,
                                                       std::string* error);
    static void ResetForTests();
    // How many resets there have been: an answer remembered from Get stays good while this
    // number stays the same.
    static uint64_t Generation();
};

}  // namespace engine
