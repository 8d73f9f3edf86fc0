/*
 * Moves a value along a curve so that equal steps of eased progress cover equal lengths. Startup
 * builds the point list and samples each segment into two parallel tables, cumulative length and
 * curve parameter. ApplyProgress finds a distance in the first table and reads the matching
 * parameter from the second, so Startup has to run before it.
 */
#include "engine/tween/PathTween.h"

#include <algorithm>
#include <cmath>

namespace engine {

Vector3 PathTween::CatmullRom(const std::vector<Vector3>& p, size_t segment, float u) {
    // Needs at least one point: with none, size() - 1 wraps round.
    const size_t last = p.size() - 1;
    Vector3 p1 = p[segment];
    Vector3 p2 = p[std::min(segment + 1, last)];
    // Past either end the curve continues straight, mirroring the neighbouring point.
    Vector3 p0 = segment > 0 ? p[segment - 1] : p1 * 2 - p2;
    Vector3 p3 = segment + 2 <= last ? p[segment + 2] : p2 * 2 - p1;
    float u2 = u * u, u3 = u2 * u;
    return (p1 * 2 + (p2 - p0) * u + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * u2 + (p1 * 3 - p0 - p2 * 3 + p3) * u3) * 0.5f;
}

void PathTween::Startup() {
    points_.clear();
    points_.push_back(getter());
    for (const Vector3& w : waypoints) {
        // A point on top of the one before adds no way but would make the curve loop back
        // (paths often repeat the start or the corner where two paths meet).
        if (Vector3::Distance(w, points_.back()) > kSamePoint) points_.push_back(w);
        else if (points_.size() > 1) points_.back() = w;
    }
    lengths_.assign(1, 0.0);
    parameters_.assign(1, 0.0);
    const int steps = std::max(1, resolution);
    Vector3 prev = points_[0];
    for (size_t s = 0; s + 1 < points_.size(); ++s) {
        for (int j = 1; j <= steps; ++j) {
            float u = static_cast<float>(j) / steps;
            Vector3 q = CatmullRom(points_, s, u);
            lengths_.push_back(lengths_.back() + Vector3::Distance(prev, q));
            parameters_.push_back(static_cast<double>(s) + u);
            prev = q;
        }
    }
}

void PathTween::ApplyProgress(float e) {
    if (points_.size() < 2) {
        setter(points_.empty() ? getter() : points_[0]);
        return;
    }
    e = std::clamp(e, 0.0f, 1.0f);
    if (e == 1.0f) {
        setter(points_.back());
        return;
    }
    if (e == 0.0f) {
        setter(points_.front());
        return;
    }
    const double total = lengths_.back();
    double parameter;
    if (total <= 0) {
        parameter = e * static_cast<double>(points_.size() - 1);
    } else {
        double d = e * total;
        // With lengths 0, 2, 6 and d = 3, k is 2 and f is (3 - 2) / 4 = 0.25, a quarter of the way
        // between samples 1 and 2.
        size_t k = static_cast<size_t>(std::lower_bound(lengths_.begin(), lengths_.end(), d) - lengths_.begin());
        k = std::clamp<size_t>(k, 1, lengths_.size() - 1);
        double span = lengths_[k] - lengths_[k - 1];
        double f = span > 0 ? (d - lengths_[k - 1]) / span : 0;
        parameter = parameters_[k - 1] + (parameters_[k] - parameters_[k - 1]) * f;
    }
    // A parameter that rounds up to the last point stays in the last segment, with u = 1.
    size_t segment = std::min(static_cast<size_t>(parameter), points_.size() - 2);
    setter(CatmullRom(points_, segment, static_cast<float>(parameter - static_cast<double>(segment))));
}

}  // namespace engine
