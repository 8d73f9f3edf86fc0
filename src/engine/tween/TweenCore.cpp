/*
 * Takes a tween to a given time and runs what falls due there. GotoTime sorts the time into delay,
 * play or end, calls Startup once, and lets Evaluate turn the position into eased progress for
 * ApplyProgress. Callbacks can kill the tween, so killed is read again before going on.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/CallGuard.h"
#include "engine/tween/Tweens.h"

namespace engine {

// Looked up at each evaluation, so a new default also changes running tweens left on Default.
Ease TweenCore::ResolvedEase() const { return ease == Ease::Default ? Tweens::defaultEase : ease; }

void TweenCore::FireSet(std::function<void()>& callback) {
    // Moved out first, so a callback that replaces itself does not destroy the function being run.
    auto call = std::move(callback);
    callback = nullptr;
    CallGuard::Run(link ? link->object : nullptr, "a tween callback", call);
    if (!callback) callback = std::move(call);
}

void TweenCore::GotoTime(double t) {
    if (killed) return;
    if (!LinkAlive()) {
        killed = true;
        return;
    }
    touched = true;
    elapsed = t;
    if (t < delay - kEpsilon) {
        if (started) Evaluate(0, false);  // a sequence playing backwards into the delay
        return;
    }
    if (!started) {
        // Set before the callbacks, so a Complete call inside onStart does not run Startup again.
        started = true;
        Startup();
        Fire(onStart);
        if (killed) return;
        // onStart may have removed the linked object, which the setter must then not touch.
        if (!LinkAlive()) {
            killed = true;
            return;
        }
    }
    double position = std::max(0.0, t - delay);
    double full = PlayDuration();
    if (position >= full - kEpsilon) {
        Evaluate(full, true);
        if (killed) return;  // a sequence whose entry's callback killed it
        Fire(onUpdate);
        if (killed) return;
        if (!complete) {
            complete = true;
            Fire(onComplete);
        }
        // A child stays alive for its sequence's later loops.
        if (!inSequence) killed = true;
        return;
    }
    Evaluate(position, false);
    if (killed) return;
    Fire(onUpdate);
}

void TweenCore::CompleteNow() {
    if (killed || complete || Endless()) return;
    GotoTime(TotalDuration());
}

void TweenCore::Rewind() {
    if (started && !killed) GotoTime(0);
    // Cleared last, because going to 0 completes a zero-length tween again.
    complete = false;
}

void TweenCore::Evaluate(double position, bool atEnd) {
    float t;
    if (duration <= 0) {
        t = 1;
    } else if (atEnd) {
        int last = std::max(1, loops) - 1;
        t = (loopType == LoopType::Yoyo && last % 2 == 1) ? 0.0f : 1.0f;
    } else if (position < duration && duration < std::numeric_limits<float>::infinity()) {
        // Inside the first loop (most tweens have one): the loop number below is 0 there.
        t = static_cast<float>(position / duration);
    } else {
        double loop = std::floor(position / duration);
        t = static_cast<float>((position - loop * duration) / duration);
        // At position 1.25 with duration 1, loop is 1 and t is 0.25, which Yoyo turns into 0.75.
        if (loopType == LoopType::Yoyo && static_cast<long long>(loop) % 2 == 1) t = 1 - t;
    }
    float e = t <= 0 ? 0.0f : (t >= 1 ? 1.0f : Easing::EvaluateInline(ResolvedEase(), t));
    ApplyProgress(e);
}

}  // namespace engine
