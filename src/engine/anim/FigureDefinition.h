#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Vector.h"

namespace engine {

enum class FigureShape { Rectangle, RoundRect, Ellipse, Triangle, Diamond, Star };

// How a figure is drawn as placeholder art: a shape of a colour and a size in pixels (sprites
// are drawn at 0.01 world units a pixel), with a label.
struct FigureLook {
    FigureShape shape = FigureShape::Rectangle;
    Color color = Color::white();
    Vector2 size{100, 100};
    std::string label;
};

// One clip: `frameCount` frames shown at `frameRate` frames a second of scaled time, played
// `playCount` times when the caller keeps the clip's own count (0 loops). A clip may have a look
// of its own, drawn while it plays (one template can hold several props or a figure and its
// companion); without one the figure's look is drawn.
struct FigureClip {
    std::string name;
    int frameCount = 1;
    float frameRate = 30;
    int playCount = 1;
    std::optional<FigureLook> look;
};

// A figure template as read from assets/figures/<name>.json. Clips are numbered from 0 in the
// order of the file, for playing by index.
struct FigureDefinition {
    std::string name;
    std::string file;
    FigureLook look;
    int trackCount = 1;
    std::vector<FigureClip> clips;

    // The look drawn while `clip` plays (null: before any play).
    const FigureLook& LookOf(const FigureClip* clip) const { return clip && clip->look ? *clip->look : look; }

    // Index of the clip of that name, -1 when there is none.
    int ClipIndex(const std::string& clip) const {
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i].name == clip) return static_cast<int>(i);
        return -1;
    }
};

}  // namespace engine
