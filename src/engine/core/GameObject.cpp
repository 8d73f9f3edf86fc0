/*
 * Searches the world's objects by name or tag and answers hierarchy questions, while creation,
 * switching and attaching are handed to World.
 */
#include "engine/core/GameObject.h"

#include "engine/core/World.h"

namespace engine {

GameObject* GameObject::Create(const std::string& name, Transform* parent) { return World::NewObject(name, parent); }

GameObject* GameObject::Find(const std::string& name) {
    for (GameObject* go : World::Objects())
        if (!go->IsDestroying() && go->name == name && go->activeInHierarchy()) return go;
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* go : World::Objects())
        if (!go->IsDestroying() && go->tag == tag && go->activeInHierarchy()) return go;
    return nullptr;
}

void GameObject::SetActive(bool active) { World::SetActive(this, active); }

// Each ancestor asked may answer from its own cache, which cuts the climb short. Saving the
// current stamp keeps this answer valid until HierarchyChanged moves it.
bool GameObject::WorkOutActiveInHierarchy() const {
    const Transform* parent = transform_->parent();
    const bool active = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy());
    activeCached_ = active;
    activeStamp_ = hierarchyStamp_;
    return active;
}

// Only the root's scene_ is read, so moving a root to another scene needs no update of its
// descendants.
int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, uint8_t frameCalls,
                        uint32_t typeSlot, uint8_t lifeCalls) {
    World::AttachComponent(this, std::move(component), type, frameCalls, typeSlot, lifeCalls);
}

}  // namespace engine
