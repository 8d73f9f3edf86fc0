#pragma once
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"

namespace engine {

// An axis-aligned box in world units, by its centre and full size.
struct Bounds {
    Vector3 center;
    Vector3 size;
    constexpr Bounds() = default;
    constexpr Bounds(Vector3 c, Vector3 s) : center(c), size(s) {}
    constexpr Vector3 extents() const { return size * 0.5f; }
    constexpr Vector3 min() const { return center - extents(); }
    constexpr Vector3 max() const { return center + extents(); }
    // Inclusive in x and y; z is not tested (2D).
    constexpr bool Contains2D(Vector2 p) const {
        return p.x >= min().x && p.x <= max().x && p.y >= min().y && p.y <= max().y;
    }
};

// The world box, squared to the axes, of a local rectangle under a Transform.
inline Bounds TransformedBox(const Transform* t, Vector2 mn, Vector2 mx) {
    Vector3 corners[4] = {t->TransformPoint({mn.x, mn.y, 0}), t->TransformPoint({mn.x, mx.y, 0}),
                          t->TransformPoint({mx.x, mx.y, 0}), t->TransformPoint({mx.x, mn.y, 0})};
    Vector3 lo = corners[0], hi = corners[0];
    for (auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
    }
    return Bounds{(lo + hi) * 0.5f, hi - lo};
}

}  // namespace engine
