#pragma once
#include "engine/graphics/Rect.h"
#include "engine/ui/RectTransform.h"

// The screen rectangle of a user-interface rectangle (for screenshots of part of the screen).
class RectTransformExtension {
public:
    // Through the parent canvas's camera when it has one; otherwise the world corners, which
    // for an overlay canvas are screen pixels.
    static engine::Rect GetScreenRect(const engine::RectTransform* rect);
};
