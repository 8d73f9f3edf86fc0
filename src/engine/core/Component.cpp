#include "engine/core/Component.h"

#include <mutex>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Scheduler.h"
#include "engine/core/World.h"

namespace engine {

uint32_t detail::ComponentTypeSlot(const std::type_info& type) {
    static std::mutex guard;
    static std::unordered_map<std::type_index, uint32_t> slots;
    std::lock_guard lock(guard);
    auto [it, added] = slots.try_emplace(std::type_index(type), static_cast<uint32_t>(slots.size() + 1));
    return it->second;
}

const std::string& Component::name() const {
    static const std::string empty;
    return gameObject_ ? gameObject_->name : empty;
}

void Component::SetEnabled(bool enabled) { World::SetComponentEnabled(this, enabled); }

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
