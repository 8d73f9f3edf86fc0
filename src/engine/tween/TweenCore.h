#pragma once
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

// The state of one tween, shared by its handles and the tween list. Kinds of tween derive from
// it; game code uses Tween handles and the Tweens functions instead.
class TweenCore {
public:
    virtual ~TweenCore() = default;

    // What every advance reads comes first, so that it touches few cache lines.
    double elapsed = 0;  // seconds, delay included
    std::shared_ptr<ObjectHandle> link;
    float duration = 0;  // one loop
    float delay = 0;
    int loops = 1;  // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::Default;
    bool unscaled = false;
    bool relative = false;
    bool paused = false;
    bool touched = false;  // advanced at least once
    bool started = false;  // past its delay; start values taken
    bool complete = false;
    bool killed = false;
    bool inSequence = false;
    std::function<void()> onUpdate, onStart, onComplete;

    std::string id;
    const void* target = nullptr;

    bool LinkAlive() const { return !link || link->object != nullptr; }
    // Asks the processor for what an advance reads (the list walks tweens in order).
    void Prefetch() const {
        __builtin_prefetch(this);
        __builtin_prefetch(reinterpret_cast<const char*>(this) + 64);
        if (link) __builtin_prefetch(link.get());
    }
    bool Endless() const { return loops < 0 && duration > 0; }
    // All loops, delay excluded; infinity when endless.
    double PlayDuration() const {
        if (duration <= 0) return 0;
        if (loops < 0) return std::numeric_limits<double>::infinity();
        return static_cast<double>(duration) * (loops > 1 ? loops : 1);
    }
    double TotalDuration() const { return delay + PlayDuration(); }
    Ease ResolvedEase() const;

    void Advance(double dt) { GotoTime(elapsed + dt); }
    // Shows the tween `t` seconds after it began (delay included), running its callbacks. A
    // tween outside a sequence is killed once it completes.
    void GotoTime(double t);
    // GotoTime(end) unless endless, killed or already complete.
    void CompleteNow();
    // Back to the start state so a restarting sequence can play it again.
    virtual void Rewind();

    // Time comparisons allow for the rounding of summed frame times.
    static constexpr double kEpsilon = 1e-6;

protected:
    virtual void Startup() {}
    // Shows the state `position` seconds into the play (loops included); `atEnd` for the end.
    virtual void Evaluate(double position, bool atEnd);
    // Shows one loop's eased progress (exactly 0 at its start and 1 at its end).
    virtual void ApplyProgress(float /*eased*/) {}
    // Runs a callback that may replace itself, kill this tween or make new tweens. An exception
    // it throws is logged with the linked object's name; the tween goes on.
    void Fire(std::function<void()>& callback) {
        if (callback) FireSet(callback);
    }

private:
    void FireSet(std::function<void()>& callback);
};

}  // namespace engine
