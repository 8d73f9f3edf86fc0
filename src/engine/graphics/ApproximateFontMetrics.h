#pragma once
#include "engine/graphics/FontMetrics.h"

namespace engine {

// Font measures without a font: wide characters one em, others about half.
class ApproximateFontMetrics : public FontMetrics {
public:
    float Advance(char32_t cp, int size, bool bold) override;
    float LineHeight(int size) override;
    float Ascent(int size) override;
};

}  // namespace engine
