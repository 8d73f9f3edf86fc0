#pragma once
#include "engine/core/Vector.h"

namespace engine {

// Something with a colour that tweens can drive (sprites, images, texts). A type that is also
// an engine Object links the tweens it is given to its lifetime: they end when it is removed.
class IColorTweenTarget {
public:
    virtual ~IColorTweenTarget() = default;
    virtual Color GetTweenColor() const = 0;
    virtual void SetTweenColor(Color color) = 0;
};

}  // namespace engine
