#pragma once
#include <vector>

#include "engine/core/Vector.h"
#include "engine/render/DrawItems.h"

namespace engine {

// Cuts placeholder shapes, and the part of them a fill shows, into triangles over the unit
// square (u to the right, v upwards); backends map them onto the screen.
class ShapeTessellator {
public:
    // The shape's outline, a polygon around the square's centre; `pixelSize` (the shape's
    // size on the screen) sets how finely curves are cut.
    static std::vector<Vector2> Outline(PlaceholderShape shape, Vector2 pixelSize);
    // Triangles (three points each) of the shape, cut to the fill.
    static void Triangles(PlaceholderShape shape, Vector2 pixelSize, const FillSpec& fill, std::vector<Vector2>& out);
    // Area of the triangles (for tests).
    static float Area(const std::vector<Vector2>& triangles);
};

}  // namespace engine
