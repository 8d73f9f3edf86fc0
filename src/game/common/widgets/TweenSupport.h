#pragma once
#include <limits>

#include "engine/core/Component.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"

// Alpha tweens with an optional start value and a delay. The tweens carry no id and no
// target, so they end only by running out (or with their target).
class TweenSupport : public engine::Component {
public:
    static constexpr float kNoStartAlpha = std::numeric_limits<float>::quiet_NaN();

    // startAlpha: the alpha set at once before the tween; NaN keeps the present alpha.
    static void TweenAlphaChange(engine::SpriteRenderer* target, float goalAlpha, float tweenSeconds,
                                 engine::Ease easing, float delay = 0, float startAlpha = kNoStartAlpha);
    static void TweenAlphaChange(engine::Image* target, float goalAlpha, float tweenSeconds, engine::Ease easing,
                                 float delay = 0, float startAlpha = kNoStartAlpha);
    static void TweenAlphaChange(engine::Text* target, float goalAlpha, float tweenSeconds, engine::Ease easing,
                                 float delay = 0, float startAlpha = kNoStartAlpha);
};
