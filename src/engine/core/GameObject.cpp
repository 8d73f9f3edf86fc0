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

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject()->activeSelf_) return false;
    return true;
}

int GameObject::sceneHandle() const {
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->scene_;
}

void GameObject::Attach(std::unique_ptr<Component> component, std::type_index type, uint8_t frameCalls) {
    World::AttachComponent(this, std::move(component), type, frameCalls);
}

}  // namespace engine
