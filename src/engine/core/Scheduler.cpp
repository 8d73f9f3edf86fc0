/*
 * Runs components' coroutines and delayed calls. The world's lists own the records; a map by owner
 * holds plain pointers to them, so stopping or cancelling for one component need not search
 * everything. Stops and cancels only mark a record, and the run passes erase marked ones at their
 * end, because a routine or call may stop itself while it is still running. ForgetOwner has to run
 * before a component is freed, as records point to their owner.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <type_traits>

#include "engine/core/CallGuard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

using detail::InvokeRecord;
using detail::OwnerSchedule;
using detail::RoutineRun;
using detail::W;

namespace {

bool WaitReady(const RoutineWait& wait, bool endOfFrame) {
    using K = RoutineWait::Kind;
    if (endOfFrame) return wait.kind == K::EndOfFrame;
    switch (wait.kind) {
        case K::EndOfFrame: return false;
        case K::None:
        case K::NextFrame: return Time::frameCount > wait.frame;
        // The 1e-9 absorbs rounding in summed times; without it a wait due at exactly this frame's
        // time could slip one frame.
        case K::ScaledSeconds: return Time::frameCount > wait.frame && Time::time >= wait.until - 1e-9;
        case K::RealSeconds: return Time::frameCount > wait.frame && Time::realtimeSinceStartup >= wait.until - 1e-9;
        // The frame test comes first, so the predicate is not called in the frame the wait began.
        case K::Until: return Time::frameCount > wait.frame && wait.predicate && wait.predicate();
    }
    return false;
}

}  // namespace

namespace {

// Fills the gap with the last item instead of shifting, so order is not kept: taking b from [a, b,
// c, d] leaves [a, d, c].
template <typename T>
void Unlist(std::vector<T*>& v, T* item) {
    auto it = std::find(v.begin(), v.end(), item);
    if (it == v.end()) return;
    *it = v.back();
    v.pop_back();
}

}  // namespace

// Drops a finished routine or a spent call from its owner's schedule.
template <typename T>
void Scheduler::Unschedule(T* item) {
    auto& schedules = W().schedules;
    auto it = schedules.find(item->owner);
    // After ForgetOwner the entry is gone, and returning here keeps the owner, perhaps already
    // freed, from being touched.
    if (it == schedules.end()) return;
    if constexpr (std::is_same_v<T, RoutineRun>) Unlist(it->second.routines, item);
    else Unlist(it->second.invokes, item);
    if (it->second.routines.empty() && it->second.invokes.empty()) {
        schedules.erase(it);
        item->owner->scheduled_ = false;
    }
}

// A component whose flag is clear owns nothing here: the flag is set as it gets an entry in the
// world's schedules and cleared as the entry goes (one set while no entry is left only costs a
// look-up). Switching off a tree and removing objects ask for each of their components.
OwnerSchedule* Scheduler::ScheduleOf(const Component* owner) {
    if (!owner->scheduled_) return nullptr;
    auto& schedules = W().schedules;
    if (schedules.empty()) return nullptr;
    auto it = schedules.find(owner);
    return it == schedules.end() ? nullptr : &it->second;
}

// Runs the routine at once up to its first wait. Answers its id, or 0 if it is empty or the
// owner's object is inactive; a routine that finishes at once still gets an id.
uint64_t Scheduler::StartRoutine(Component* owner, Routine routine) {
    auto& w = W();
    if (!routine.Valid()) return 0;
    if (!owner->gameObject()->activeInHierarchy()) {
        Log::Warning("Coroutine couldn't be started because the the game object '" + owner->name() +
                     "' is inactive!");
        return 0;
    }
    auto run = std::make_unique<RoutineRun>();
    run->id = w.nextRoutineId++;
    run->owner = owner;
    run->root = routine.Release();
    RoutineRun* raw = run.get();
    // Listed before the first resume, so the routine's own code can already stop it through its
    // owner.
    w.routines.push_back(std::move(run));
    w.schedules[owner].routines.push_back(raw);
    owner->scheduled_ = true;
    // Keeps Sweep from destroying a frame that is still executing, should the routine be stopped
    // from inside.
    raw->running = true;
    bool done = RoutineResume(raw->root);
    raw->running = false;
    if (done) raw->stopped = true;
    return raw->id;
}

void Scheduler::StopRoutine(Component* owner, uint64_t id) {
    if (OwnerSchedule* s = ScheduleOf(owner))
        for (RoutineRun* r : s->routines)
            if (r->id == id) r->stopped = true;
}

void Scheduler::StopRoutines(Component* owner) {
    if (OwnerSchedule* s = ScheduleOf(owner))
        for (RoutineRun* r : s->routines) r->stopped = true;
}

void Scheduler::AddInvoke(Component* owner, std::function<void()> call, float delay, float repeat) {
    auto& w = W();
    auto rec = std::make_unique<InvokeRecord>();
    rec->id = w.nextRoutineId++;
    rec->owner = owner;
    rec->call = std::move(call);
    // A negative delay counts as 0. With delay 0.5 and repeat 2 at time 10, the call is due at
    // 10.5, 12.5, 14.5.
    rec->at = Time::time + std::max(0.0f, delay);
    rec->repeat = repeat;
    rec->frame = Time::frameCount;
    w.schedules[owner].invokes.push_back(rec.get());
    owner->scheduled_ = true;
    w.invokes.push_back(std::move(rec));
}

void Scheduler::CancelInvokes(Component* owner) {
    if (OwnerSchedule* s = ScheduleOf(owner))
        for (InvokeRecord* i : s->invokes) i->cancelled = true;
}

bool Scheduler::HasInvokes(const Component* owner) {
    if (OwnerSchedule* s = ScheduleOf(owner))
        for (InvokeRecord* i : s->invokes)
            if (!i->cancelled) return true;
    return false;
}

void Scheduler::Sweep() {
    std::erase_if(W().routines, [](const std::unique_ptr<RoutineRun>& r) {
        if (!r->stopped || r->running) return false;
        Unschedule(r.get());
        // Destroying the root also frees nested routines, through each promise's destructor.
        if (r->root) r->root.destroy();
        return true;
    });
}

void Scheduler::RunRoutines(bool endOfFrame) {
    auto& w = W();
    if (w.routines.empty()) return;  // most frames: nothing to resume or sweep
    // Routines may start others as they run, which can move the list's storage; those started now
    // wait for a later pass.
    std::vector<RoutineRun*> snapshot;
    snapshot.reserve(w.routines.size());
    for (auto& r : w.routines) snapshot.push_back(r.get());
    for (RoutineRun* r : snapshot) {
        // The stopped test must come first: ForgetOwner sets it, and the owner may be gone after
        // that.
        if (r->stopped || r->owner->IsDestroying()) continue;
        Routine::Handle inner = RoutineInnermost(r->root);
        if (!WaitReady(inner.promise().wait, endOfFrame)) continue;
        r->running = true;
        bool done = RoutineResume(r->root);
        r->running = false;
        if (done) r->stopped = true;
    }
    Sweep();
}

void Scheduler::RunInvokes() {
    auto& w = W();
    if (w.invokes.empty()) return;
    std::vector<InvokeRecord*> snapshot;
    snapshot.reserve(w.invokes.size());
    for (auto& i : w.invokes) snapshot.push_back(i.get());
    for (InvokeRecord* i : snapshot) {
        if (i->cancelled || i->owner->IsDestroying()) continue;
        if (Time::frameCount <= i->frame || Time::time < i->at - 1e-9) continue;
        // Adding to the due time, not to now, keeps the rhythm. Due at 1.0 with repeat 0.5 and
        // time 2.2, it runs once now, and the 1.5 and 2.0 calls follow in later passes. A one-time
        // call is marked spent before it runs, so HasInvokes no longer counts it from inside.
        if (i->repeat > 0) i->at += i->repeat;
        else i->cancelled = true;
        auto call = i->call;  // the call may cancel its own record
        CallGuard::Run(i->owner, "a delayed call", call);
    }
    std::erase_if(w.invokes, [](const std::unique_ptr<InvokeRecord>& i) {
        if (!i->cancelled) return false;
        Unschedule(i.get());
        return true;
    });
}

void Scheduler::ForgetOwner(Component* owner) {
    if (!owner->scheduled_) return;  // most objects end with no routine anywhere
    owner->scheduled_ = false;
    auto& schedules = W().schedules;
    auto it = schedules.find(owner);
    if (it == schedules.end()) return;
    for (RoutineRun* r : it->second.routines) r->stopped = true;
    for (InvokeRecord* i : it->second.invokes) i->cancelled = true;
    schedules.erase(it);
}

void Scheduler::Clear() {
    auto& w = W();
    // A coroutine handle does not free its frame, so each root is destroyed by hand before its
    // record goes.
    for (auto& r : w.routines)
        if (r->root) r->root.destroy();
    w.routines.clear();
    w.invokes.clear();
    w.schedules.clear();
}

}  // namespace engine
