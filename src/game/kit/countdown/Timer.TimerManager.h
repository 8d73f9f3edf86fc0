#pragma once
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneManager.h"
#include "game/kit/countdown/Timer.h"

namespace aak {

// Drives every registered timer once a frame, in registration order, from its persistent
// object "TimerManager".
class Timer::TimerManager : public engine::Component {
public:
    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Timer>> _timersToAdd;

    void RegisterTimer(std::shared_ptr<Timer> timer);
    void CancelAllTimers();
    void PauseAllTimers();
    void ResumeAllTimers();
    void UpdateAllTimers();
    // After a scene unload: drops done timers and bound timers whose object is gone.
    void MemCleanup(engine::Scene scene);

    void Awake() override;
    void Update() override { UpdateAllTimers(); }
    void OnDestroy() override;

private:
    int unloadedHandler_ = 0;
};

}  // namespace aak
