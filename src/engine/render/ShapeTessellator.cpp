/*
 * Turns a placeholder shape into triangles inside the unit square. Outline gives the polygon, and
 * Triangles fans it around the point (0.5, 0.5). For an active fill, FillRegions describes the
 * kept part as convex sets of half-planes, and the fan's triangles are cut against each set before
 * they are emitted. No state is kept between calls.
 */
#include "engine/render/ShapeTessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

struct HalfPlane {
    Vector2 n;
    float d;  // keeps points p with dot(n, p) <= d
};

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

// Walks the edges, keeping corners on the inner side and adding a point where an edge crosses the
// line. A corner exactly on the line counts as inside and makes no crossing, so it is not emitted
// twice.
std::vector<Vector2> ClipPolygon(const std::vector<Vector2>& poly, const HalfPlane& h) {
    std::vector<Vector2> out;
    if (poly.empty()) return out;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vector2 a = poly[i], b = poly[(i + 1) % poly.size()];
        float da = Dot(h.n, a) - h.d, db = Dot(h.n, b) - h.d;
        if (da <= 0) out.push_back(a);
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) {
            // With da = -0.25 and db = 0.75, t is 0.25: the crossing lies a quarter of the way
            // from a to b.
            float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

void EmitClipped(Vector2 a, Vector2 b, Vector2 c, const std::vector<HalfPlane>& planes, std::vector<Vector2>& out) {
    std::vector<Vector2> poly{a, b, c};
    for (auto& h : planes) {
        poly = ClipPolygon(poly, h);
        if (poly.size() < 3) return;
    }
    // Cutting a triangle by half-planes leaves a convex polygon, so a fan from its first corner
    // covers it.
    for (size_t i = 1; i + 1 < poly.size(); ++i) {
        out.push_back(poly[0]);
        out.push_back(poly[i]);
        out.push_back(poly[i + 1]);
    }
}

// A wedge of at most 180 degrees from angle b (radians, counter-clockwise) around c.
std::vector<HalfPlane> Wedge(Vector2 c, float b, float sweep) {
    Vector2 dB{std::cos(b), std::sin(b)}, dE{std::cos(b + sweep), std::sin(b + sweep)};
    // n1 points to the right of the starting ray and n2 to the left of the ending ray, so what
    // both planes keep is the wedge between them. Beyond 180 degrees their overlap would no longer
    // be the wedge.
    Vector2 n1{dB.y, -dB.x}, n2{-dE.y, dE.x};
    return {{n1, Dot(n1, c)}, {n2, Dot(n2, c)}};
}

// The parts of the square a fill keeps, each a set of half-planes (radial fills over 180
// degrees take two wedges).
std::vector<std::vector<HalfPlane>> FillRegions(const FillSpec& f) {
    float a = std::clamp(f.amount, 0.0f, 1.0f);
    switch (f.method) {
        case FillMethod::Horizontal:
            // Filling from the right, an amount of 0.25 keeps x >= 0.75, written as -x <= -0.75.
            if (f.origin == 1) return {{{{-1, 0}, -(1 - a)}}};
            return {{{{1, 0}, a}}};
        case FillMethod::Vertical:
            if (f.origin == 1) return {{{{0, -1}, -(1 - a)}}};
            return {{{{0, 1}, a}}};
        default:
            break;
    }
    float range = f.method == FillMethod::Radial360 ? 360.0f : (f.method == FillMethod::Radial180 ? 180.0f : 90.0f);
    Vector2 centre{0.5f, 0.5f};
    float start = 0;  // degrees: where a clockwise fill starts
    int o = f.origin & 3;
    if (f.method == FillMethod::Radial360) {
        const float starts[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        start = starts[o];
    } else if (f.method == FillMethod::Radial180) {
        const Vector2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // bottom, left, top, right
        const float starts[4] = {180, 90, 0, -90};
        centre = centres[o];
        start = starts[o];
    } else {
        const Vector2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};  // bottom left, top left, top right, bottom right
        const float starts[4] = {90, 0, -90, 180};
        centre = centres[o];
        start = starts[o];
    }
    float sweep = a * range;
    // One region without half-planes keeps the whole shape; an empty list of regions would draw
    // nothing.
    if (sweep >= 359.999f) return {{}};
    float begin;  // counter-clockwise wedge [begin, begin + sweep]
    // Angles fall as a clockwise fill grows. A 90-degree fill from the bottom left at one third
    // covers 60 to 90 degrees clockwise, or 0 to 30 counter-clockwise.
    if (f.clockwise) begin = start - sweep;
    else begin = f.method == FillMethod::Radial360 ? start : start - range;
    float rb = begin * kPi / 180, rs = sweep * kPi / 180;
    if (sweep <= 180) return {Wedge(centre, rb, rs)};
    // A sweep of 270 degrees becomes wedges of 180 and 90.
    return {Wedge(centre, rb, kPi), Wedge(centre, rb + kPi, rs - kPi)};
}

}  // namespace

std::vector<Vector2> ShapeTessellator::Outline(PlaceholderShape shape, Vector2 px) {
    std::vector<Vector2> p;
    // The minimum of one pixel keeps the rounded corners below from dividing by zero.
    float w = std::max(1.0f, std::fabs(px.x)), h = std::max(1.0f, std::fabs(px.y));
    switch (shape) {
        case PlaceholderShape::Rect:
            p = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            break;
        case PlaceholderShape::Triangle:
            p = {{0, 0}, {1, 0}, {0.5f, 1}};
            break;
        case PlaceholderShape::Diamond:
            p = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
            break;
        case PlaceholderShape::Star:
            for (int i = 0; i < 10; ++i) {
                float ang = kPi / 2 + i * kPi / 5;
                float r = (i % 2 == 0) ? 0.5f : 0.2f;
                p.push_back({0.5f + std::cos(ang) * r, 0.5f + std::sin(ang) * r});
            }
            break;
        case PlaceholderShape::Ellipse: {
            // About one edge per 6 pixels of rim: a shape of 100 by 100 gets 52.
            int n = std::clamp(static_cast<int>((w + h) * kPi * 0.5f / 6), 12, 64);
            for (int i = 0; i < n; ++i) {
                float ang = 2 * kPi * i / n;
                p.push_back({0.5f + 0.5f * std::cos(ang), 0.5f + 0.5f * std::sin(ang)});
            }
            break;
        }
        case PlaceholderShape::RoundRect: {
            float r = 0.2f * std::min(w, h);
            // Scaling the radius by each side keeps corners circular on the screen: at 200 by 100
            // it is 20 pixels, so ru is 0.1 and rv is 0.2.
            float ru = r / w, rv = r / h;
            const Vector2 centres[4] = {{1 - ru, 1 - rv}, {ru, 1 - rv}, {ru, rv}, {1 - ru, rv}};
            for (int c = 0; c < 4; ++c) {
                for (int i = 0; i <= 5; ++i) {
                    float ang = c * kPi / 2 + i * (kPi / 2) / 5;
                    p.push_back({centres[c].x + ru * std::cos(ang), centres[c].y + rv * std::sin(ang)});
                }
            }
            break;
        }
    }
    return p;
}

// Appends to out without clearing it. The fan suits the concave star too, because its whole
// outline is visible from the centre.
void ShapeTessellator::Triangles(PlaceholderShape shape, Vector2 px, const FillSpec& fill, std::vector<Vector2>& out) {
    std::vector<Vector2> poly = Outline(shape, px);
    Vector2 c{0.5f, 0.5f};
    if (!fill.active) {
        if (shape == PlaceholderShape::Rect) {
            out.insert(out.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}});
            return;
        }
        for (size_t i = 0; i < poly.size(); ++i) {
            out.push_back(c);
            out.push_back(poly[i]);
            out.push_back(poly[(i + 1) % poly.size()]);
        }
        return;
    }
    if (fill.amount <= 0) return;
    for (auto& region : FillRegions(fill))
        for (size_t i = 0; i < poly.size(); ++i) EmitClipped(c, poly[i], poly[(i + 1) % poly.size()], region, out);
}

float ShapeTessellator::Area(const std::vector<Vector2>& t) {
    float a = 0;
    // The absolute value makes the winding irrelevant, but overlapping triangles count twice.
    for (size_t i = 0; i + 2 < t.size(); i += 3) {
        Vector2 u = t[i + 1] - t[i], v = t[i + 2] - t[i];
        a += std::fabs(u.x * v.y - u.y * v.x) * 0.5f;
    }
    return a;
}

}  // namespace engine
