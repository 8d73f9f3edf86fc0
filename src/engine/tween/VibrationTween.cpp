/*
 * Builds lists of offsets for shakes and punches, and plays a list back around a start value.
 * Random numbers are drawn while the list is built, so playback of a given list does not vary.
 * ApplyProgress blends in straight lines from each offset to the next, starting from zero.
 */
#include "engine/tween/VibrationTween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {
namespace {

int SwingCount(float duration, int vibrato) {
    // At least 2 leaves one swing before the closing zero and keeps the divisor n - 1 above 0. A
    // vibrato of 10 over 0.5 seconds gives 5.
    return std::max(2, static_cast<int>(std::lround(std::max(0, vibrato) * std::max(0.0f, duration))));
}

float Swing(float strength, int k, float randomness) {
    // Returns before the draw, so an axis without strength takes no random number.
    if (strength == 0.0f) return 0;
    float side = k % 2 == 0 ? 1.0f : -1.0f;
    if (randomness <= 0) return strength * side;
    float u = Random::Range(-randomness, randomness) * Mathf::Deg2Rad;
    return strength * side * std::cos(u);
}

}  // namespace

std::vector<Vector3> VibrationTween::ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                                  bool fadeOut) {
    const int n = SwingCount(duration, vibrato);
    randomness = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(n));
    for (int k = 0; k + 1 < n; ++k) {
        // With n = 5 the fading sizes are 1, 0.75, 0.5 and 0.25, then the closing zero.
        float size = fadeOut ? 1.0f - static_cast<float>(k) / static_cast<float>(n - 1) : 1.0f;
        out.push_back(Vector3{Swing(strength.x, k, randomness), Swing(strength.y, k, randomness),
                              Swing(strength.z, k, randomness)} *
                      size);
    }
    out.push_back(Vector3::zero());
    return out;
}

std::vector<Vector3> VibrationTween::PunchOffsets(float duration, Vector3 punch, int vibrato, float elasticity) {
    const int n = SwingCount(duration, vibrato);
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    std::vector<Vector3> out;
    out.reserve(static_cast<size_t>(n));
    for (int k = 0; k + 1 < n; ++k) {
        float size = 1.0f - static_cast<float>(k) / static_cast<float>(n - 1);
        // A punch of 1 with elasticity 0.5 and n = 5 gives 1, -0.375, 0.5, -0.125, then 0.
        out.push_back(punch * (size * (k % 2 == 0 ? 1.0f : -elasticity)));
    }
    out.push_back(Vector3::zero());
    return out;
}

void VibrationTween::ApplyProgress(float e) {
    e = std::clamp(e, 0.0f, 1.0f);
    if (offsets.empty() || e == 1.0f) {
        setter(base_);
        return;
    }
    float s = e * static_cast<float>(offsets.size());
    // With 5 offsets, e = 0.5 gives s = 2.5: halfway from offsets[1] to offsets[2]. The min keeps
    // the index in range if the product rounds up to the size.
    size_t i = std::min(static_cast<size_t>(s), offsets.size() - 1);
    float f = s - static_cast<float>(i);
    Vector3 from = i == 0 ? Vector3::zero() : offsets[i - 1];
    setter(base_ + Vector3::Lerp(from, offsets[i], f));
}

}  // namespace engine
