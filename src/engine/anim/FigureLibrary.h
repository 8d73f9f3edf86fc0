#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/FigureDefinition.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject;

// Figure templates, one JSON file each in the assets folder "figures":
//
//   {
//     "look": { "shape": "ellipse", "color": "#6FCF5A", "size": [120, 100], "label": "Slime" },
//     "tracks": 1,
//     "clips": [
//       { "name": "slime_walk",   "frames": 24, "fps": 30, "plays": 0 },
//       { "name": "slime_attack", "frames": 18, "fps": 30, "plays": 1 }
//     ]
//   }
//
// shape: "rectangle", "roundrect", "ellipse", "triangle", "diamond" or "star"; color: "#RRGGBB"
// or "#RRGGBBAA"; size: width and height in pixels; label (optional, default the figure's name);
// tracks (optional, 1 to 16, default 1): animation tracks of the player; clips (may be empty):
// unique non-empty names, whole frame counts of at least 1, frame rates above 0 and whole play
// counts of at least 0 (0 loops); clips are numbered from 0 in file order for playing by index.
// A clip may carry a "look" of its own (same keys; label defaults to the figure's), drawn while
// that clip plays.
// Unknown keys are errors, so a misspelt key never passes unnoticed.
class FigureLibrary {
public:
    static std::string Folder();
    // Names (file names without ".json") of every figure file, sorted.
    static std::vector<std::string> Names();
    // The definition of a figure, read once and kept. A missing or broken file gives null and
    // one error line naming the file (and the clip) until the next reset.
    static std::shared_ptr<const FigureDefinition> Load(const std::string& name);
    // Reads a definition; on failure answers null and puts the reason, naming `file` and the
    // clip, in `error`.
    static std::shared_ptr<const FigureDefinition> Parse(std::string_view text, const std::string& name,
                                                         const std::string& file, std::string* error);
    // A new object named after the figure, carrying a SpriteAnimationPlayer of its definition;
    // null when the figure cannot be loaded.
    static GameObject* Instantiate(const std::string& name, Transform* parent = nullptr);
    // Registers every loadable figure as an engine template of its name (Templates::Instantiate
    // then makes it); answers how many were registered.
    static int RegisterTemplates();
    static void ResetForTests();
};

}  // namespace engine
