#pragma once
#include "engine/graphics/FillMethod.h"
#include "engine/ui/Graphic.h"
#include "engine/world/Sprite.h"

namespace engine {

enum class ImageType { Simple, Sliced, Tiled, Filled };
// Fill origins: horizontal Left 0 / Right 1; vertical Bottom 0 / Top 1;
// radial 360 Bottom 0, Right 1, Top 2, Left 3.
enum class OriginHorizontal { Left = 0, Right = 1 };
enum class OriginVertical { Bottom = 0, Top = 1 };
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

// A picture in a user-interface rectangle, stretched to it; without a sprite a plain
// rectangle of its colour. A filled image shows only fillAmount (0..1) of itself, growing
// from its fill origin (radially: clockwise or not).
class Image : public Graphic {
public:
    SpritePtr sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float GetFillAmount() const { return fillAmount; }
    void SetFillAmount(float f) { fillAmount = f < 0 ? 0 : (f > 1 ? 1 : f); }

    // The sprite's size in canvas units.
    Vector2 preferredSize() const override;
    // Sizes the rectangle to the sprite.
    void SetNativeSize();
};

}  // namespace engine
