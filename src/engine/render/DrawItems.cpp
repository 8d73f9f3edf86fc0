#include "engine/render/DrawItems.h"

#include <algorithm>

namespace engine {

Rect ScreenAffine::BoundingRect() const {
    Vector2 p[4] = {At(0, 0), At(1, 0), At(1, 1), At(0, 1)};
    float x0 = p[0].x, y0 = p[0].y, x1 = p[0].x, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMaxRect(x0, y0, x1, y1);
}

}  // namespace engine
