#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace aak {

// Runs one float tween at a time on unscaled time, as a routine of a host component (the
// kit's user-interface root), so a dialog's fade goes on whatever the time scale.
class FloatTweenRunner {
public:
    using Step = std::function<void(float)>;
    using Done = std::function<void()>;

    // Stops a running tween, then tweens `from` to `to` over `duration` seconds on `host`.
    void StartTween(engine::Component* host, float from, float to, float duration, Step onValue, Done onDone);
    void StopTween();
    bool isRunning() const { return flag_ && *flag_; }

private:
    static engine::Routine Run(std::shared_ptr<bool> running, float from, float to, float duration, Step onValue, Done onDone);

    engine::Ref<engine::Component> host_;
    engine::RoutineId id_;
    std::shared_ptr<bool> flag_;
};

}  // namespace aak
