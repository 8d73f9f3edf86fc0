/*
 * Makes sprites from placeholder looks or picture files, and works out a sprite's box around its
 * pivot.
 */
#include "engine/world/Sprite.h"

namespace engine {

Bounds Sprite::bounds() const {
    // A size of 200 x 100 at 100 pixels per unit with pivot (0, 0.5) gives centre (1, 0), so x
    // runs from 0 to 2.
    Vector2 s = worldSize();
    Vector2 c{(0.5f - pivot.x) * s.x, (0.5f - pivot.y) * s.y};
    return Bounds{Vector3(c), Vector3(s.x, s.y, 0)};
}

std::shared_ptr<Sprite> Sprite::Create(const std::string& name, Vector2 sizePixels, Color color, PlaceholderShape shape,
                                       const std::string& label) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->size = sizePixels;
    s->color = color;
    s->shape = shape;
    s->label = label;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromFile(const std::string& name, const std::string& file, Vector2 sizePixels) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    s->file = file;
    s->size = sizePixels;
    return s;
}

}  // namespace engine
