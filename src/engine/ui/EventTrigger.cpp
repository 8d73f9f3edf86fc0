/*
 * Keeps a list of callbacks for each event type and, when an event fires, calls them in the order
 * they were added.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/ui/EventSystem.h"

namespace engine {

void EventTrigger::AddListener(EventTriggerType type, Callback callback) { listeners_[type].push_back(std::move(callback)); }

void EventTrigger::RemoveAllListeners() { listeners_.clear(); }

void EventTrigger::Awake() { EventSystem::Ensure(); }

void EventTrigger::Fire(EventTriggerType type, PointerEventData& e) {
    auto it = listeners_.find(type);
    if (it == listeners_.end()) return;
    auto callbacks = it->second;  // a callback may add or remove listeners
    // An empty callback can be stored, and calling an empty std::function would throw.
    for (auto& cb : callbacks)
        if (cb) cb(e);
}

}  // namespace engine
