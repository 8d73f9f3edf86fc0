/*
 * Guards a handle's access to the core it shares with its copies. Setters and controls go through
 * IsActive, so they do nothing on an empty handle or a killed tween, while readers such as Elapsed
 * need only a core and still answer after the end.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenCore.h"

namespace engine {
namespace {
// id() returns a reference, so the empty case needs a string that outlives the call.
const std::string kNoId;
}

bool Tween::IsActive() const { return core_ && !core_->killed; }
bool Tween::IsPlaying() const { return IsActive() && !core_->paused; }
bool Tween::IsComplete() const { return core_ && core_->complete; }
bool Tween::IsStarted() const { return core_ && core_->started; }
const std::string& Tween::id() const { return core_ ? core_->id : kNoId; }
float Tween::Duration() const { return core_ ? core_->duration : 0; }
double Tween::Elapsed() const { return core_ ? core_->elapsed : 0; }

Tween& Tween::SetId(std::string id) {
    if (IsActive()) core_->id = std::move(id);
    return *this;
}

Tween& Tween::SetTargetKey(const void* key) {
    if (IsActive()) core_->target = key;
    return *this;
}

Tween& Tween::LinkTo(const Object* object) {
    // A null object clears the link, and a tween without a link counts as alive.
    if (IsActive()) core_->link = object ? object->Handle() : nullptr;
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (IsActive()) core_->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Fixed once started, because GotoTime subtracts the delay from the elapsed time and a change
    // would make the tween jump.
    if (IsActive() && !core_->started) core_->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (IsActive()) {
        // -5 becomes -1 (endless) and 0 becomes 1.
        core_->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (IsActive()) core_->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (IsActive() && !core_->started) core_->relative = relative;
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (IsActive()) core_->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (IsActive()) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (IsActive()) core_->onComplete = std::move(callback);
    return *this;
}

void Tween::Pause() {
    // Only the passing of time stops: Complete still takes a paused tween to its end.
    if (IsActive()) core_->paused = true;
}

void Tween::Play() {
    if (IsActive()) core_->paused = false;
}

void Tween::Complete() {
    if (!IsActive() || core_->inSequence) return;
    auto keep = core_;  // the handle itself may go away inside a callback
    keep->CompleteNow();
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    auto keep = core_;
    if (complete && !keep->inSequence) keep->CompleteNow();
    // Set even after completing, since CompleteNow leaves an endless tween running.
    keep->killed = true;
}

}  // namespace engine
