#pragma once
#include <cstdint>
#include <functional>

#include "engine/core/Routine.h"

namespace engine {

class Component;
namespace detail {
struct OwnerSchedule;
}

// Routines and delayed calls owned by components, driven by the frame loop.
class Scheduler {
public:
    static uint64_t StartRoutine(Component* owner, Routine routine);
    static void StopRoutine(Component* owner, uint64_t id);
    static void StopRoutines(Component* owner);
    static void AddInvoke(Component* owner, std::function<void()> call, float delay, float repeat);
    static void CancelInvokes(Component* owner);
    static bool HasInvokes(const Component* owner);

    // Resumes the routines whose wait has ended (`endOfFrame`: those waiting for the frame's end).
    static void RunRoutines(bool endOfFrame);
    // Makes the delayed calls that are due.
    static void RunInvokes();
    // Frees the routines that have finished or were stopped.
    static void Sweep();
    // Forgets everything a component owns here (it is being removed).
    static void ForgetOwner(Component* owner);
    // Destroys every routine (Engine::Reset).
    static void Clear();

private:
    // What `owner` has scheduled, or null.
    static detail::OwnerSchedule* ScheduleOf(const Component* owner);
    // Drops a finished routine or a spent call (a detail::RoutineRun or InvokeRecord) from its
    // owner's schedule.
    template <typename T>
    static void Unschedule(T* item);
};

}  // namespace engine
