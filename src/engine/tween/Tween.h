#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"

namespace engine {

class TweenCore;

enum class LoopType { Restart, Yoyo };

// A handle to one tween (or sequence). Handles are cheap to copy and never dangle: once the
// tween has finished or was killed, every setter and control does nothing and IsActive() is
// false. Setters return the handle so calls chain:
//   Tweens::MoveLocal(t, goal, 1).SetEase(Ease::OutBack).SetId("popup").OnComplete(done);
//
// Timing: a tween made before the frame's tween phase first advances in that phase; one made
// while the phase runs (in a callback) first advances in the next frame's phase. Start values
// are taken when the tween starts, after its delay. A zero-length tween completes on its first
// update. A finished tween is gone; it cannot be restarted.
class Tween {
public:
    Tween() = default;

    // Made, not finished and not killed.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;
    // Ran to its end (also through Complete).
    bool IsComplete() const;
    // Past its delay.
    bool IsStarted() const;
    const std::string& id() const;
    // Length of one loop in seconds, delay excluded.
    float Duration() const;
    // Seconds advanced so far, delay included.
    double Elapsed() const;

    Tween& SetId(std::string id);
    // The object that by-target controls and IsTweening find this tween under. Tweens made
    // for a transform or a colour, alpha or text target have that target already; a null
    // target takes the tween off the target lists (the lifetime link stays).
    template <typename T>
    Tween& SetTarget(const T* target) {
        return SetTargetKey(KeyOf(target));
    }
    Tween& SetTarget(std::nullptr_t) { return SetTargetKey(nullptr); }
    // Ends the tween silently (no callbacks) once `object` has been removed from the world, so a
    // setter never touches a destroyed object. Tweens made for transforms and for targets that
    // are engine objects are linked already.
    Tween& LinkTo(const Object* object);
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops: the number of plays (1 = once), -1 = endless. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Advances on unscaled time instead of scaled time.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    void Pause();
    void Play();
    // Jumps to the end state and runs the start (if not yet run), update and completion callbacks.
    // Endless tweens and tweens inside a sequence ignore it.
    void Complete();
    // Ends the tween without its callbacks; with `complete` it is completed first.
    void Kill(bool complete = false);

    // The key a target is known by: the address of the whole object, so a target reached through
    // any of its base classes finds the same tweens.
    template <typename T>
    static const void* KeyOf(const T* target) {
        if constexpr (std::is_polymorphic_v<T>) {
            return target ? dynamic_cast<const void*>(target) : nullptr;
        } else {
            return target;
        }
    }

protected:
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> core_;
    friend class Tweens;
    friend class Sequence;

private:
    Tween& SetTargetKey(const void* key);
};

}  // namespace engine
