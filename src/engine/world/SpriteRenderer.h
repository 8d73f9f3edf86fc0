#pragma once
#include "engine/core/Component.h"
#include "engine/tween/IColorTweenTarget.h"
#include "engine/graphics/Bounds.h"
#include "engine/world/Sprite.h"

namespace engine {

enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A sprite in the world at its Transform, sized by the sprite (pixels / pixels per unit) and
// the Transform's scale; a negative x scale or flipX mirrors it. Drawn among the world's
// renderers by sorting layer, then sorting order, then distance from the camera.
class SpriteRenderer : public Component, public IColorTweenTarget {
public:
    SpritePtr sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    int sortingLayerID = 0;
    int sortingOrder = 0;
    SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;

    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    float GetAlpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
    Color GetTweenColor() const override { return color; }
    void SetTweenColor(Color c) override { color = c; }

    // The sprite's box in world units, squared to the axes (empty without a sprite).
    Bounds bounds() const;
};

}  // namespace engine
