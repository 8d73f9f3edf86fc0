#pragma once
#include <memory>
#include <string>

#include "engine/core/Vector.h"
#include "engine/graphics/Bounds.h"
#include "engine/graphics/PlaceholderShape.h"

namespace engine {

// A picture asset. Without a picture file (or when the file cannot be read) it is drawn as
// placeholder art: its shape filled with its colour, with its label on top. Sprites are
// shared, immutable once made, and compared by identity.
class Sprite {
public:
    std::string name;
    Vector2 size{100, 100};      // pixels
    Vector2 pivot{0.5f, 0.5f};   // 0..1 within the picture
    float pixelsPerUnit = 100;   // world units = pixels / pixelsPerUnit
    Color color = Color::white();
    PlaceholderShape shape = PlaceholderShape::Rect;
    std::string label;
    std::string file;            // a picture file; relative paths are below the assets folder

    // Size in world units.
    Vector2 worldSize() const { return size / (pixelsPerUnit > 0 ? pixelsPerUnit : 100); }
    // Local bounds in world units, around the pivot.
    Bounds bounds() const;

    static std::shared_ptr<Sprite> Create(const std::string& name, Vector2 sizePixels, Color color = Color::white(),
                                          PlaceholderShape shape = PlaceholderShape::Rect, const std::string& label = "");
    static std::shared_ptr<Sprite> FromFile(const std::string& name, const std::string& file, Vector2 sizePixels);
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
