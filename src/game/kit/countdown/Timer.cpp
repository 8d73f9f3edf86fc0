/*
 * Runs timers by comparing a clock with start time plus duration once a frame. Register queues a
 * timer with the single manager, creating it on an object that outlives scene loads.
 * UpdateAllTimers moves queued timers to the running list, steps a snapshot of that list and then
 * drops the done ones. Cancel and Pause just store the elapsed time, and the presence of that
 * value is the state that later steps read.
 */
#include "game/kit/countdown/Timer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/core/Time.h"
#include "game/kit/countdown/Timer.TimerManager.h"

namespace aak {

engine::Ref<Timer::TimerManager> Timer::_manager;

std::shared_ptr<Timer> Timer::Register(float duration, Complete onComplete, Update onUpdate, float interval, bool isLooped,
                                       bool useRealTime, engine::Component* autoDestroyOwner) {
    if (!_manager) {
        if (auto* found = engine::FindObjectOfType<TimerManager>()) {
            _manager = found;
        } else {
            engine::GameObject* go = engine::GameObject::Create("TimerManager");
            engine::Object::DontDestroyOnLoad(go);
            _manager = go->AddComponent<TimerManager>();
        }
    }
    engine::Log::Info("Timer: Register timer");
    auto timer = std::make_shared<Timer>();
    timer->duration = duration;
    timer->_onComplete = std::move(onComplete);
    timer->_onUpdate = std::move(onUpdate);
    timer->interval = interval;
    timer->isLooped = isLooped;
    timer->usesRealTime = useRealTime;
    timer->_autoDestroyOwner = autoDestroyOwner;
    // Kept apart from the reference, which reads as null once the owner is gone and would then
    // look like a timer that never had one.
    timer->_hasAutoDestroyOwner = autoDestroyOwner != nullptr;
    timer->_startTime = timer->_lastUpdateTime = timer->GetWorldTime();
    // Starting at a full interval delays the first onUpdate by about one interval; with interval 0
    // it comes on the first step and on each running step after it.
    timer->cur_interval = interval;
    timer->_registeredFrame = engine::Time::frameCount;
    _manager->RegisterTimer(timer);
    return timer;
}

float Timer::GetWorldTime() const {
    return static_cast<float>(usesRealTime ? engine::Time::realtimeSinceStartup : engine::Time::time);
}

bool Timer::isOwnerDestroyed() const {
    if (!_hasAutoDestroyOwner) return false;
    engine::Component* owner = _autoDestroyOwner.get();
    return !owner || owner->IsDestroying();
}

float Timer::GetTimeElapsed() const {
    if (isCompleted || GetWorldTime() >= GetFireTime()) return duration;
    if (_timeElapsedBeforeCancel) return *_timeElapsedBeforeCancel;
    if (_timeElapsedBeforePause) return *_timeElapsedBeforePause;
    return GetWorldTime() - _startTime;
}

void Timer::Cancel() {
    if (isDone()) return;
    _timeElapsedBeforeCancel = GetTimeElapsed();
    _timeElapsedBeforePause.reset();
}

void Timer::Pause() {
    if (isPaused() || isDone()) return;
    _timeElapsedBeforePause = GetTimeElapsed();
}

void Timer::Resume() {
    if (!isPaused() || isDone()) return;
    _timeElapsedBeforePause.reset();
}

void Timer::Cancel(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Cancel();
}
void Timer::Pause(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Pause();
}
void Timer::Resume(const std::shared_ptr<Timer>& timer) {
    if (timer) timer->Resume();
}

void Timer::CancelAllRegisteredTimers() {
    if (_manager) _manager->CancelAllTimers();
}
void Timer::PauseAllRegisteredTimers() {
    if (_manager) _manager->PauseAllTimers();
}
void Timer::ResumeAllRegisteredTimers() {
    if (_manager) _manager->ResumeAllTimers();
}

// The flag remembers that an object was given, so MemCleanup can tell a lost object from none.
// Binding to null unties the timer.
void Timer::Bind(engine::GameObject* object) {
    _bindObject = object;
    _isBinded = object != nullptr;
}

void Timer::UpdateStep() {
    if (isDone()) return;
    if (isPaused()) {
        // Pausing pushes the start time forward by the time since the last step. With duration 10,
        // start 100, a pause at 103 and a resume at 108, the start becomes 105 and the timer fires
        // at 115, 7 s after resuming. The last update time must move too, or the same span would
        // be added again.
        _startTime += GetTimeDelta();
        _lastUpdateTime = GetWorldTime();
        return;
    }
    _lastUpdateTime = GetWorldTime();
    if (_onUpdate && cur_interval <= 0) {
        // Refilled in full, without carrying the overshoot: with interval 1 and frames of 0.3 s,
        // onUpdate comes every fourth frame, 1.2 s apart.
        cur_interval = interval;
        _onUpdate(GetTimeElapsed());
    }
    if (GetWorldTime() >= GetFireTime()) {
        if (_onComplete) _onComplete();
        // A loop restarts from the current time, not from the due time. With duration 10, a round
        // due at 110 but seen at 110.02 is next due at 120.02.
        if (isLooped)
            _startTime = GetWorldTime();
        else
            isCompleted = true;
    }
    cur_interval -= engine::Time::unscaledDeltaTime;
}

void Timer::ResetForTests() { _manager.reset(); }

void Timer::TimerManager::Awake() {
    unloadedHandler_ = engine::SceneManager::sceneUnloaded().Add([self = engine::Ref<TimerManager>(this)](engine::Scene scene) {
        if (self) self->MemCleanup(scene);
    });
}

void Timer::TimerManager::OnDestroy() { engine::SceneManager::sceneUnloaded().Remove(unloadedHandler_); }

void Timer::TimerManager::RegisterTimer(std::shared_ptr<Timer> timer) { _timersToAdd.push_back(std::move(timer)); }

void Timer::TimerManager::CancelAllTimers() {
    for (auto& t : _timers) t->Cancel();
    _timers.clear();
    _timersToAdd.clear();
}

void Timer::TimerManager::PauseAllTimers() {
    for (auto& t : _timers) t->Pause();
}

void Timer::TimerManager::ResumeAllTimers() {
    for (auto& t : _timers) t->Resume();
}

void Timer::TimerManager::UpdateAllTimers() {
    // Timers registered during this frame wait for the next one.
    std::vector<std::shared_ptr<Timer>> waiting;
    for (auto& t : _timersToAdd) {
        if (t->_registeredFrame < engine::Time::frameCount)
            _timers.push_back(t);
        else
            waiting.push_back(t);
    }
    _timersToAdd = std::move(waiting);
    // A callback may register or cancel timers: walk a snapshot.
    auto running = _timers;
    // The snapshot also keeps each timer alive through its own callback. A timer cancelled by an
    // earlier callback in this walk is skipped, since UpdateStep returns at once when it is done.
    for (auto& t : running) t->UpdateStep();
    std::erase_if(_timers, [](const std::shared_ptr<Timer>& t) { return t->isDone(); });
}

void Timer::TimerManager::MemCleanup(engine::Scene) {
    std::vector<std::shared_ptr<Timer>> kept;
    for (auto& t : _timers) {
        if (t->IsBinded() && !t->isBoundObjectAlive()) {
            // Cancelled as well as dropped, so that code still holding the timer sees it as done.
            t->Cancel();
            continue;
        }
        if (t->isDone()) continue;
        kept.push_back(t);
    }
    _timers = std::move(kept);
}

}  // namespace aak
