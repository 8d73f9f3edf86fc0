#pragma once
#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Moves a point along a Catmull-Rom curve from its start value through the waypoints, at an
// even speed along the curve: its length is measured with `resolution` samples per segment.
// The curve passes through every waypoint and ends exactly on the last. A waypoint that repeats
// the point before it (the start included) is dropped, so the curve does not loop back there.
class PathTween : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> waypoints;
    int resolution = 10;

    // A point of the curve: segment `segment` (between points[segment] and points[segment + 1])
    // at parameter u in [0, 1].
    static Vector3 CatmullRom(const std::vector<Vector3>& points, size_t segment, float u);
    // Points closer than this count as one.
    static constexpr float kSamePoint = 1e-5f;

protected:
    void Startup() override;
    void ApplyProgress(float e) override;

private:
    std::vector<Vector3> points_;      // start, then the waypoints
    std::vector<double> lengths_;      // cumulative length at each sample
    std::vector<double> parameters_;   // segment + u at each sample
};

}  // namespace engine
