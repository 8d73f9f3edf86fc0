/*
 * Runs a tween as a coroutine: one step at the start value, then one a frame until the duration is
 * used up. Each run has its own shared flag, which StopTween clears to end the routine and the
 * routine clears when it finishes.
 */
#include "game/kit/dialogs/FloatTweenRunner.h"

#include <algorithm>
#include <memory>

#include "engine/core/Time.h"

namespace aak {

void FloatTweenRunner::StartTween(engine::Component* host, float from, float to, float duration, Step onValue, Done onDone) {
    StopTween();
    if (!host) return;
    host_ = host;
    flag_ = std::make_shared<bool>(true);
    auto flag = flag_;
    // The routine tells the runner it ended through the shared flag; the runner may be gone.
    id_ = host->StartCoroutine(Run(flag, from, to, duration, std::move(onValue), std::move(onDone)));
}

void FloatTweenRunner::StopTween() {
    if (flag_) *flag_ = false;
    if (host_ && id_) host_->StopCoroutine(id_);
    id_ = {};
    flag_.reset();
}

engine::Routine FloatTweenRunner::Run(std::shared_ptr<bool> running, float from, float to, float duration, Step onValue,
                                      Done onDone) {
    float elapsed = 0;
    if (onValue) onValue(from);
    while (elapsed < duration) {
        co_await engine::NextFrame();
        if (!*running) co_return;
        elapsed += engine::Time::unscaledDeltaTime;
        // The cap makes the last step land on `to`: for 0.2 s and frames of 0.15 s, t is 0.75 and
        // then 1, not 1.5.
        float t = duration > 0 ? std::min(1.0f, elapsed / duration) : 1.0f;
        if (onValue) onValue(from + (to - from) * t);
    }
    *running = false;
    if (onDone) onDone();
}

}  // namespace aak
