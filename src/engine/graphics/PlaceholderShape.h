#pragma once
#include <optional>
#include <string>

namespace engine {

// The outline of placeholder art: sprites and figures without a picture are drawn as one of
// these shapes, filled with their colour.
enum class PlaceholderShape { Rect, RoundRect, Ellipse, Triangle, Diamond, Star };

// "rect" (or "box", "square"), "roundrect" ("rounded"), "ellipse" ("circle", "oval"),
// "triangle", "diamond", "star"; case does not matter. Unknown names answer nothing.
std::optional<PlaceholderShape> ParsePlaceholderShape(const std::string& name);
const char* PlaceholderShapeName(PlaceholderShape shape);

}  // namespace engine
