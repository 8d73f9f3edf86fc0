#pragma once
#include <memory>

namespace engine {

// Glyph measures used to lay text out, in pixels of a font `size` pixels tall. The drawing
// backend installs the real font's measures; until then an approximation serves (headless).
class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    virtual float Advance(char32_t cp, int size, bool bold) = 0;
    // Distance between the baselines of two lines at line spacing 1.
    virtual float LineHeight(int size) = 0;
    // Height of the tallest glyph above the baseline.
    virtual float Ascent(int size) = 0;

    static FontMetrics& Current();
    // Null goes back to the approximation.
    static void Install(std::shared_ptr<FontMetrics> metrics);
    // Bumped on every Install, so cached layouts know to redo their work.
    static unsigned Generation();
};

}  // namespace engine
