#include "engine/core/Component.h"

#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

uint32_t detail::ComponentTypeSlot(const std::type_info& type) {
    // Asked for every component made. The map hashes the type's name, so each thread keeps the
    // answers it had by the address of the type's record (one type may have more than one
    // record, which only costs a trip to the map).
    struct Known {
        const std::type_info* type;
        uint32_t slot;
    };
    constexpr size_t kKnown = 64;
    thread_local Known known[kKnown] = {};
    Known& k = known[(reinterpret_cast<uintptr_t>(&type) >> 4) % kKnown];
    if (k.type == &type) return k.slot;
    static std::mutex guard;
    static std::unordered_map<std::type_index, uint32_t> slots;
    std::lock_guard lock(guard);
    auto [it, added] = slots.try_emplace(std::type_index(type), static_cast<uint32_t>(slots.size() + 1));
    k = {&type, it->second};
    return it->second;
}

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

void Component::SetEnabled(bool enabled) { World::SetComponentEnabled(this, enabled); }

void Component::SetFrameCallsResting(uint8_t calls, bool resting) {
    calls &= kAllFrameCalls;
    const uint8_t now = static_cast<uint8_t>(resting ? restingCalls_ | calls : restingCalls_ & ~calls);
    if (now == restingCalls_) return;
    restingCalls_ = now;
    // The bits of its places in the lists follow; the places stay.
    detail::WorldAccess::RenewDue(this);
}

void Component::Watch() const { watchMark_ = GameObject::watchEpoch_; }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_ && gameObject_->activeInHierarchy(); }

RoutineId Component::StartCoroutine(Routine routine) { return RoutineId{Scheduler::StartRoutine(this, std::move(routine))}; }
void Component::StopCoroutine(RoutineId id) { Scheduler::StopRoutine(this, id.value); }
void Component::StopAllCoroutines() { Scheduler::StopRoutines(this); }
void Component::Invoke(std::function<void()> call, float delay) { Scheduler::AddInvoke(this, std::move(call), delay, 0); }
void Component::InvokeRepeating(std::function<void()> call, float delay, float repeat) {
    Scheduler::AddInvoke(this, std::move(call), delay, repeat);
}
void Component::CancelInvoke() { Scheduler::CancelInvokes(this); }
bool Component::IsInvoking() const { return Scheduler::HasInvokes(this); }

}  // namespace engine
