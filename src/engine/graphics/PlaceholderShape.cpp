/*
 * Turns names into placeholder shapes and back. Several names may parse to one shape, while the
 * way back gives a single lower-case name that parses to the same shape again.
 */
#include "engine/graphics/PlaceholderShape.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::optional<PlaceholderShape> ParsePlaceholderShape(const std::string& name) {
    std::string n = name;
    // Taking the character as unsigned char matters: tolower is undefined for negative values,
    // which bytes above 127 would be where char is signed.
    std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (n == "rect" || n == "box" || n == "square" || n == "rectangle") return PlaceholderShape::Rect;
    if (n == "roundrect" || n == "rounded") return PlaceholderShape::RoundRect;
    if (n == "ellipse" || n == "circle" || n == "oval") return PlaceholderShape::Ellipse;
    if (n == "triangle") return PlaceholderShape::Triangle;
    if (n == "diamond") return PlaceholderShape::Diamond;
    if (n == "star") return PlaceholderShape::Star;
    return std::nullopt;
}

const char* PlaceholderShapeName(PlaceholderShape shape) {
    switch (shape) {
        case PlaceholderShape::Rect: return "rect";
        case PlaceholderShape::RoundRect: return "roundrect";
        case PlaceholderShape::Ellipse: return "ellipse";
        case PlaceholderShape::Triangle: return "triangle";
        case PlaceholderShape::Diamond: return "diamond";
        case PlaceholderShape::Star: return "star";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "rect";
}

}  // namespace engine
