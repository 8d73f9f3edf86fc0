#pragma once
#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/Vector.h"
#include "engine/graphics/Bounds.h"

namespace engine {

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
