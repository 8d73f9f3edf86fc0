#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

using detail::InvokeRecord;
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
        case K::ScaledSeconds: return Time::frameCount > wait.frame && Time::time >= wait.until - 1e-9;
        case K::RealSeconds: return Time::frameCount > wait.frame && Time::realtimeSinceStartup >= wait.until - 1e-9;
        case K::Until: return Time::frameCount > wait.frame && wait.predicate && wait.predicate();
    }
    return false;
}

}  // namespace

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
    w.routines.push_back(std::move(run));
    raw->running = true;
    bool done = RoutineResume(raw->root);
    raw->running = false;
    if (done) raw->stopped = true;
    return raw->id;
}

void Scheduler::StopRoutine(Component* owner, uint64_t id) {
    for (auto& r : W().routines)
        if (r->owner == owner && r->id == id) r->stopped = true;
}

void Scheduler::StopRoutines(Component* owner) {
    for (auto& r : W().routines)
        if (r->owner == owner) r->stopped = true;
}

void Scheduler::AddInvoke(Component* owner, std::function<void()> call, float delay, float repeat) {
    auto& w = W();
    auto rec = std::make_unique<InvokeRecord>();
    rec->id = w.nextRoutineId++;
    rec->owner = owner;
    rec->call = std::move(call);
    rec->at = Time::time + std::max(0.0f, delay);
    rec->repeat = repeat;
    rec->frame = Time::frameCount;
    w.invokes.push_back(std::move(rec));
}

void Scheduler::CancelInvokes(Component* owner) {
    for (auto& i : W().invokes)
        if (i->owner == owner) i->cancelled = true;
}

bool Scheduler::HasInvokes(const Component* owner) {
    for (auto& i : W().invokes)
        if (i->owner == owner && !i->cancelled) return true;
    return false;
}

void Scheduler::Sweep() {
    auto& w = W();
    auto& rs = w.routines;
    for (auto it = rs.begin(); it != rs.end();) {
        if ((*it)->stopped && !(*it)->running) {
            if ((*it)->root) (*it)->root.destroy();
            it = rs.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::RunRoutines(bool endOfFrame) {
    auto& w = W();
    std::vector<RoutineRun*> snapshot;
    for (auto& r : w.routines) snapshot.push_back(r.get());
    for (RoutineRun* r : snapshot) {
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
    std::vector<InvokeRecord*> snapshot;
    for (auto& i : w.invokes) snapshot.push_back(i.get());
    for (InvokeRecord* i : snapshot) {
        if (i->cancelled || i->owner->IsDestroying()) continue;
        if (Time::frameCount <= i->frame || Time::time < i->at - 1e-9) continue;
        if (i->repeat > 0) i->at += i->repeat;
        else i->cancelled = true;
        auto call = i->call;  // the call may cancel its own record
        call();
    }
    auto& v = w.invokes;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& i) { return i->cancelled; }), v.end());
}

void Scheduler::ForgetOwner(Component* owner) {
    StopRoutines(owner);
    for (auto& i : W().invokes)
        if (i->owner == owner) i->cancelled = true;
}

void Scheduler::Clear() {
    auto& w = W();
    for (auto& r : w.routines)
        if (r->root) r->root.destroy();
    w.routines.clear();
}

}  // namespace engine
