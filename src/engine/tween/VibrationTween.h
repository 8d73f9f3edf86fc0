#pragma once
#include <functional>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/tween/TweenCore.h"

namespace engine {

// Shakes and punches: moves a value through offsets from its start value, evenly spaced in
// time, and ends exactly on the start value.
class VibrationTween : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::vector<Vector3> offsets;  // the last one is zero

    // Offsets of a shake: `vibrato` shakes a second, each axis swinging to alternate sides of
    // the start by its strength. `randomness` (degrees, 0 to 180) lets each swing stray from
    // strict alternation: its size is the strength times cos(u) for u drawn from
    // [-randomness, randomness] by the engine's random source (180 may flip a side). With
    // `fadeOut` the swings shrink evenly to nothing.
    static std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut);
    // Offsets of a punch: first out by `punch`, then back past the start by `elasticity` (0 to 1)
    // of the swing and out again, `vibrato` swings a second, shrinking evenly to nothing.
    static std::vector<Vector3> PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity);

protected:
    void Startup() override { base_ = getter(); }
    void ApplyProgress(float e) override;

private:
    Vector3 base_;
};

}  // namespace engine
