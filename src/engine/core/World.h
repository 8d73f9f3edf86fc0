#pragma once
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

// The objects of every loaded scene and the persistent one.
class World {
public:
    // Every live object, in creation order.
    static const std::vector<GameObject*>& Objects();
    static GameObject* NewObject(const std::string& name, Transform* parent);
    // `frameCalls`: the per-frame calls the component's type has (see FrameCallsOf). `typeSlot`,
    // when not 0, is detail::ComponentTypeSlot of `type` and `type` is the component's exact type.
    // `lifeCalls`: the life calls the type has (see LifeCallsOf); the others are not called.
    static void AttachComponent(GameObject* go, std::unique_ptr<Component> c, std::type_index type,
                                uint8_t frameCalls = kAllFrameCalls, uint32_t typeSlot = 0,
                                uint8_t lifeCalls = kAllLifeCalls);
    static void RequestDestroy(Object* object, float delay);
    static void MarkPersistent(Object* object);
    static void SetActive(GameObject* go, bool active);
    static void SetComponentEnabled(Component* c, bool enabled);
    static int ActiveSceneHandle();
};

// Finding components in every loaded scene and the persistent one.
template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : World::Objects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        if (auto* t = go->GetComponent<T>()) return t;
    }
    return nullptr;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : World::Objects()) {
        if (go->IsDestroying() || (!includeInactive && !go->activeInHierarchy())) continue;
        for (auto* t : go->GetComponents<T>()) out.push_back(t);
    }
    return out;
}

}  // namespace engine
