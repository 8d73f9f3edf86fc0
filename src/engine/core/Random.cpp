/*
 * Draws numbers from one shared source, seeded from the clock on first use. InitState and
 * SetSource replace that source, so later draws in the whole program follow the new one.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <cmath>

namespace engine {
namespace {
std::unique_ptr<RandomSource>& Current() {
    static std::unique_ptr<RandomSource> source = std::make_unique<SeededRandomSource>(
        static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return source;
}
}  // namespace

int Random::Range(int min, int max) {
    if (max <= min) return min;
    double v = Current()->Next01();
    // Taken in 64 bits because max - min can exceed an int. For Range(3, 7) the span is 4, and a
    // draw of 0.6 gives floor(2.4) = 2, so the answer is 5.
    auto span = static_cast<int64_t>(max) - min;
    auto offset = static_cast<int64_t>(std::floor(v * static_cast<double>(span)));
    if (offset >= span) offset = span - 1;
    if (offset < 0) offset = 0;
    return static_cast<int>(min + offset);
}

float Random::Range(float min, float max) {
    double v = Current()->Next01();
    // Stretch [0, 1) slightly so that max itself can be drawn, as the engine's float range includes it.
    double t = std::min(1.0, v * (1.0 + 1e-7));
    return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

float Random::value() {
    float v = static_cast<float>(Current()->Next01());
    // Narrowing a double just below 1 to float can round up to 1.0, which the range excludes.
    return v >= 1.0f ? std::nextafter(1.0f, 0.0f) : v;
}

void Random::InitState(uint32_t seed) { Current() = std::make_unique<SeededRandomSource>(seed); }
void Random::SetSource(std::unique_ptr<RandomSource> source) { Current() = std::move(source); }
RandomSource& Random::Source() { return *Current(); }

}  // namespace engine
