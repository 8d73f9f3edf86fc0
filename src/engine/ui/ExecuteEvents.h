#pragma once
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// Sending a pointer event to the components of an object that implement its interface.
class ExecuteEvents {
public:
    template <typename H>
    static std::vector<H*> HandlersOn(GameObject* go) {
        std::vector<H*> out;
        if (!go || go->IsDestroying() || !go->activeInHierarchy()) return out;
        for (auto& c : go->components()) {
            if (c->IsDestroying() || !c->isActiveAndEnabled()) continue;
            if (auto* h = c->template As<H>()) out.push_back(h);
        }
        return out;
    }
    // The first object from `go` up through its parents that handles H.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* go) {
        for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
            if (!HandlersOn<H>(t->gameObject()).empty()) return t->gameObject();
        return nullptr;
    }
    template <typename H, typename F>
    static bool Execute(GameObject* go, F&& call) {
        auto handlers = HandlersOn<H>(go);
        for (H* h : handlers) call(h);
        return !handlers.empty();
    }
    // Executes on the first handler of H from `go` upwards; answers the object that took it.
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
        GameObject* target = GetEventHandler<H>(go);
        if (target) Execute<H>(target, call);
        return target;
    }
};

}  // namespace engine
