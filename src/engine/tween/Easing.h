#pragma once

namespace engine {

// Easing curves. Default stands for the project's default easing (Tweens::defaultEase).
enum class Ease {
    Default,
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

class Easing {
public:
    // The eased value of t in [0, 1]; t outside is clamped. Every curve gives exactly 0 at 0
    // and exactly 1 at 1; the back curves leave [0, 1] in between. Default evaluates as Linear
    // (resolve it through Tweens::defaultEase first).
    static float Evaluate(Ease ease, float t);
    // The same, with the straight line (Linear, Default) worked out in place: sequences and
    // timed calls use it, and tweens evaluate on every step.
    static float EvaluateInline(Ease ease, float t) {
        if (ease == Ease::Linear || ease == Ease::Default) return t > 0 ? (t < 1 ? t : 1.0f) : 0.0f;
        return Evaluate(ease, t);
    }
};

}  // namespace engine
