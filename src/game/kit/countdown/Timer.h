#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace aak {

// A scheduled timer: calls onUpdate every `interval` seconds and onComplete after `duration`,
// on real time (time since start-up) or on the engine's scaled time. Timers are driven each
// frame by one TimerManager and are first updated in the frame after their registration.
class Timer {
public:
    class TimerManager;
    using Complete = std::function<void()>;
    using Update = std::function<void(float elapsed)>;

    float interval = 0;
    float duration = 0;
    bool isLooped = false;
    bool isCompleted = false;
    bool usesRealTime = false;

    // Registers a timer with the manager (made when there is none).
    static std::shared_ptr<Timer> Register(float duration, Complete onComplete, Update onUpdate = nullptr, float interval = 0,
                                           bool isLooped = false, bool useRealTime = false,
                                           engine::Component* autoDestroyOwner = nullptr);

    void Cancel();
    void Pause();
    void Resume();
    static void Cancel(const std::shared_ptr<Timer>& timer);
    static void Pause(const std::shared_ptr<Timer>& timer);
    static void Resume(const std::shared_ptr<Timer>& timer);
    static void CancelAllRegisteredTimers();
    static void PauseAllRegisteredTimers();
    static void ResumeAllRegisteredTimers();

    float GetTimeElapsed() const;
    float GetTimeRemaining() const { return duration - GetTimeElapsed(); }
    float GetRatioComplete() const { return GetTimeElapsed() / duration; }
    float GetRatioRemaining() const { return GetTimeRemaining() / duration; }
    float GetWorldTime() const;
    float GetFireTime() const { return _startTime + duration; }
    float GetTimeDelta() const { return GetWorldTime() - _lastUpdateTime; }

    // Ties the timer to an object: once that object is gone, the next scene unload drops it.
    void Bind(engine::GameObject* object);
    bool IsBinded() const { return _isBinded; }
    bool isBoundObjectAlive() const { return _bindObject && !_bindObject->IsDestroying(); }

    bool isPaused() const { return _timeElapsedBeforePause.has_value(); }
    bool isCancelled() const { return _timeElapsedBeforeCancel.has_value(); }
    bool isOwnerDestroyed() const;
    bool isDone() const { return isCompleted || isCancelled() || isOwnerDestroyed(); }

    static void ResetForTests();

private:
    friend class TimerManager;
    void UpdateStep();

    Complete _onComplete;
    Update _onUpdate;
    float _startTime = 0;
    float _lastUpdateTime = 0;
    std::optional<float> _timeElapsedBeforeCancel;
    std::optional<float> _timeElapsedBeforePause;
    engine::Ref<engine::Component> _autoDestroyOwner;
    bool _hasAutoDestroyOwner = false;
    engine::Ref<engine::GameObject> _bindObject;
    bool _isBinded = false;
    float cur_interval = 0;
    int64_t _registeredFrame = 0;

    static engine::Ref<TimerManager> _manager;
};

}  // namespace aak
