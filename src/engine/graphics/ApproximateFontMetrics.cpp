/*
 * Estimates text measures from the font size alone: each result is a fixed share of the em, so at
 * size 20 a plain letter advances 11 and a line takes 24.
 */
#include "engine/graphics/ApproximateFontMetrics.h"

#include "engine/core/Utf8.h"

namespace engine {

float ApproximateFontMetrics::Advance(char32_t cp, int size, bool bold) {
    float em = static_cast<float>(size);
    if (cp == U' ') return em * 0.3f;
    if (cp == U'\u3000' || utf8::IsWide(cp)) return em;
    return em * (bold ? 0.6f : 0.55f);
}

float ApproximateFontMetrics::LineHeight(int size) { return static_cast<float>(size) * 1.2f; }

float ApproximateFontMetrics::Ascent(int size) { return static_cast<float>(size) * 0.95f; }

}  // namespace engine
