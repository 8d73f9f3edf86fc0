/*
 * Works out an image's natural size from its sprite and can give its rectangle that size.
 */
#include "engine/ui/Image.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Vector2 Image::preferredSize() const {
    if (!sprite) return {0, 0};
    float ref = 100;
    if (Canvas* c = canvas()) ref = c->referencePixelsPerUnit;
    float ppu = sprite->pixelsPerUnit > 0 ? sprite->pixelsPerUnit : 100;
    // A side of 200 at 50 pixels per unit, with a reference of 100, gives 400.
    return sprite->size * (ref / ppu);
}

void Image::SetNativeSize() {
    if (!sprite) return;
    if (auto* rt = rectTransform()) rt->SetSize(preferredSize());
}

}  // namespace engine
