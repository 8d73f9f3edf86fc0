#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector.h"
#include "engine/tween/IColorTweenTarget.h"

namespace engine {

// Draws the text (or image) of its object a second time around it in the outline colour.
// Disabled, it draws nothing.
class Outline : public Component, public IColorTweenTarget {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{1, -1};  // canvas units
    bool useGraphicAlpha = true;    // the outline fades with its graphic

    Color GetColor() const { return effectColor; }
    void SetColor(Color c) { effectColor = c; }
    float GetAlpha() const { return effectColor.a; }
    void SetAlpha(float a) { effectColor.a = a; }
    Color GetTweenColor() const override { return effectColor; }
    void SetTweenColor(Color c) override { effectColor = c; }
};

}  // namespace engine
