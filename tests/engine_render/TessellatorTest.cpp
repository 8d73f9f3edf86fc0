/*
 * Checks the triangle lists made for placeholder shapes by their area. A lambda tessellates a
 * shape with a fill, and the summed area is compared with the expected share of the enclosing
 * square. Sizes are given in pixels, yet areas and points come out relative to a unit square.
 */
#include <gtest/gtest.h>

#include "engine/render/ShapeTessellator.h"

using namespace engine;

TEST(RenderShapes, FilledShapesCoverTheirShareOfTheSquare) {
    auto area = [](PlaceholderShape s, FillSpec f) {
        std::vector<Vector2> t;
        ShapeTessellator::Triangles(s, {200, 200}, f, t);
        return ShapeTessellator::Area(t);
    };
    // Sets `active` itself, while the cases with `{}` leave the fill at its defaults and expect
    // the whole shape.
    auto fill = [](FillMethod m, int origin, float amount, bool cw = true) {
        FillSpec f;
        f.active = true;
        f.method = m;
        f.origin = origin;
        f.amount = amount;
        f.clockwise = cw;
        return f;
    };
    struct Case {
        PlaceholderShape shape;
        FillSpec fill;
        float area;
    } cases[] = {
        {PlaceholderShape::Rect, {}, 1},
        {PlaceholderShape::Diamond, {}, 0.5f},
        {PlaceholderShape::Triangle, {}, 0.5f},
        {PlaceholderShape::Ellipse, {}, 3.14159f / 4},
        {PlaceholderShape::Rect, fill(FillMethod::Horizontal, 0, 0.25f), 0.25f},
        {PlaceholderShape::Rect, fill(FillMethod::Vertical, 1, 0.4f), 0.4f},
        {PlaceholderShape::Rect, fill(FillMethod::Radial360, 2, 0.5f), 0.5f},
        {PlaceholderShape::Rect, fill(FillMethod::Radial360, 0, 0.125f, false), 0.125f},
        {PlaceholderShape::Rect, fill(FillMethod::Radial360, 1, 0.75f), 0.75f},
        {PlaceholderShape::Rect, fill(FillMethod::Radial180, 0, 0.5f), 0.5f},
        {PlaceholderShape::Rect, fill(FillMethod::Radial90, 0, 1), 1},
        {PlaceholderShape::Diamond, fill(FillMethod::Radial360, 2, 0.25f), 0.125f},
        {PlaceholderShape::Rect, fill(FillMethod::Radial360, 2, 0), 0},
    };
    // Partial fills scale the shape's own area: a quarter of the diamond is 0.25 * 0.5 = 0.125.
    // The tolerance covers the ellipse, whose straight-edged triangles can only approximate pi /
    // 4.
    for (auto& c : cases) EXPECT_NEAR(area(c.shape, c.fill), c.area, 0.01) << PlaceholderShapeName(c.shape) << " " << c.fill.amount;

    // Clockwise from the top for a quarter covers the top-right quarter.
    std::vector<Vector2> t;
    ShapeTessellator::Triangles(PlaceholderShape::Rect, {100, 100}, fill(FillMethod::Radial360, 2, 0.25f), t);
    for (Vector2 p : t) {
        EXPECT_GE(p.x, 0.5f - 1e-4);
        EXPECT_GE(p.y, 0.5f - 1e-4);
    }
}
