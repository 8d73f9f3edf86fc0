/*
 * Keeps one source of font measures for the whole process in a function-local static, with the
 * approximation standing in while none is installed.
 */
#include "engine/graphics/FontMetrics.h"

#include "engine/graphics/ApproximateFontMetrics.h"

namespace engine {
namespace {
struct State {
    std::shared_ptr<FontMetrics> installed;
    ApproximateFontMetrics approximate;
    unsigned generation = 1;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

FontMetrics& FontMetrics::Current() {
    auto& s = S();
    if (s.installed) return *s.installed;
    return s.approximate;
}

// Don't keep a reference from Current across this call: the old metrics die here with their last
// owner.
void FontMetrics::Install(std::shared_ptr<FontMetrics> metrics) {
    S().installed = std::move(metrics);
    ++S().generation;
}

unsigned FontMetrics::Generation() { return S().generation; }

}  // namespace engine
