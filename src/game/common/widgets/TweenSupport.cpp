/*
 * The overloads for sprite renderers, images and text forward to one helper working on their
 * shared colour-tween interface. It can set a starting alpha and then starts a delayed fade.
 */
#include "game/common/widgets/TweenSupport.h"

#include <cmath>

#include "engine/tween/Tweens.h"

namespace {

void AlphaChange(engine::IColorTweenTarget* target, float goalAlpha, float tweenSeconds, engine::Ease easing,
                 float delay, float startAlpha) {
    if (!target) return;
    // NaN means no starting alpha was given, which leaves 0 usable as a real start value.
    if (!std::isnan(startAlpha)) {
        engine::Color c = target->GetTweenColor();
        c.a = startAlpha;
        // Applied at once and not after the delay: with start 0 and delay 1, the target is already
        // transparent during the wait.
        target->SetTweenColor(c);
    }
    engine::Tweens::Fade(target, goalAlpha, tweenSeconds).SetEase(easing).SetDelay(delay).SetTarget(nullptr);
}

}  // namespace

void TweenSupport::TweenAlphaChange(engine::SpriteRenderer* target, float goalAlpha, float tweenSeconds,
                                    engine::Ease easing, float delay, float startAlpha) {
    AlphaChange(target, goalAlpha, tweenSeconds, easing, delay, startAlpha);
}

void TweenSupport::TweenAlphaChange(engine::Image* target, float goalAlpha, float tweenSeconds, engine::Ease easing,
                                    float delay, float startAlpha) {
    AlphaChange(target, goalAlpha, tweenSeconds, easing, delay, startAlpha);
}

void TweenSupport::TweenAlphaChange(engine::Text* target, float goalAlpha, float tweenSeconds, engine::Ease easing,
                                    float delay, float startAlpha) {
    AlphaChange(target, goalAlpha, tweenSeconds, easing, delay, startAlpha);
}
