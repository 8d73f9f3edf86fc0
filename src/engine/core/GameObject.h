#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/BlockPool.h"

namespace engine {

// A named object in a scene, with a Transform and components it owns.
class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // Made in the scene being built or played, under `parent` when given.
    static GameObject* Create(const std::string& name, Transform* parent = nullptr);
    // The first active object with this name, persistent objects included.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

    Transform* transform() const { return transform_; }

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        // The type's slot is looked up once per type, not hashed again for every component.
        static const uint32_t typeSlot = detail::ComponentTypeSlot(typeid(T));
        Attach(std::move(owned), std::type_index(typeid(T)), FrameCallsOf<T>(), typeSlot, LifeCallsOf<T>());
        return raw;
    }

    template <typename T>
    T* GetComponent() const {
        for (auto& c : components_) {
            if (c->IsDestroying()) continue;
            if (auto* t = c->template As<T>()) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_) {
            if (c->IsDestroying()) continue;
            if (auto* t = c->template As<T>()) out.push_back(t);
        }
        return out;
    }
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (Transform* child : transform_->children()) {
            if (auto* t = child->gameObject()->template GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <typename T>
    T* GetComponentInParent() const {
        for (Transform* t = transform_; t; t = t->parent())
            if (auto* c = t->gameObject()->template GetComponent<T>()) return c;
        return nullptr;
    }

    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    // Asked very often: the remembered answer is read inline, the walk up is made out of line.
    bool activeInHierarchy() const {
        if (activeStamp_ == hierarchyStamp_) return activeCached_;
        return WorkOutActiveInHierarchy();
    }
    // 0 for the persistent scene, otherwise the loaded scene's number.
    int sceneHandle() const;

    // Its components in the order they were added, the transform first.
    using Components = std::vector<std::unique_ptr<Component>, detail::PooledAllocator<std::unique_ptr<Component>>>;
    const Components& components() const { return components_; }

    // A walk over the objects can be remembered and trusted while the structure stamp stands.
    // After BeginWatch (which forgets the last walk's marks) the walk marks what it depends on,
    // and the stamp moves on a change at a marked place: for kWatchSelf, SetActive switching it,
    // destroying it, or a change of its parent or sibling place; for kWatchChildren, an object
    // moved under it. A marked component (Component::Watch) moves it when switched or destroyed.
    // A component added at a kWatchAdditions object is listed instead (watchedAdditions), for
    // the walk to judge at its next use; an object made under a kWatchChildren one starts bare
    // and is watched for additions and children.
    enum WatchFlags : uint8_t { kWatchSelf = 1, kWatchChildren = 2, kWatchAdditions = 4 };
    static uint64_t structureStamp() { return structureStamp_; }
    // Moves on every SetActive that switches an object and every change of a parent.
    static uint64_t hierarchyStamp() { return hierarchyStamp_; }
    static void BeginWatch() {
        ++watchEpoch_;
        additions_.clear();
    }
    void Watch(uint8_t flags) const {
        if (watchMark_ != watchEpoch_) watchMark_ = watchEpoch_, watchFlags_ = 0;
        watchFlags_ = static_cast<uint8_t>(watchFlags_ | flags);
    }
    uint8_t watchFlags() const { return watchMark_ == watchEpoch_ ? watchFlags_ : 0; }
    static const std::vector<Ref<Component>>& watchedAdditions() { return additions_; }

private:
    friend class World;
    friend class detail::WorldAccess;
    friend class Transform;
    friend class Component;
    GameObject() { kind_ = Kind::GameObject; }
    // activeInHierarchy when the remembered answer is out of date.
    bool WorkOutActiveInHierarchy() const;
    // `typeSlot`: detail::ComponentTypeSlot of `type`, which is the component's exact type.
    // `lifeCalls`: the life calls the type has (see LifeCallsOf).
    void Attach(std::unique_ptr<Component> component, std::type_index type, uint8_t frameCalls, uint32_t typeSlot,
                uint8_t lifeCalls);
    // Any SetActive or change of parent anywhere starts a new stamp, so every remembered
    // activeInHierarchy answer is worked out again the next time it is asked for.
    static void HierarchyChanged() { ++hierarchyStamp_; }
    static void ChangedAt(const GameObject* go, uint8_t flag) {
        if (go && go->watchMark_ == watchEpoch_ && (go->watchFlags_ & flag)) ++structureStamp_;
    }
    static void ChangedAt(const Component* c) {
        if (c->watchMark_ == watchEpoch_) ++structureStamp_;
    }
    static void MadeUnder(GameObject* go, const GameObject* parent) {
        if (parent->watchMark_ == watchEpoch_ && (parent->watchFlags_ & kWatchChildren))
            go->Watch(kWatchAdditions | kWatchChildren);
    }
    static void AddedAt(const GameObject* go, Component* c) {
        if (go->watchMark_ != watchEpoch_ || !(go->watchFlags_ & kWatchAdditions)) return;
        if (additions_.size() < 4096) additions_.emplace_back(c);
        else ++structureStamp_;  // a long list is not worth judging one by one
    }
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (Transform* child : transform_->children())
            child->gameObject()->template CollectInChildren<T>(out, includeInactive);
    }

    Transform* transform_ = nullptr;
    Components components_;
    bool activeSelf_ = true;
    mutable bool activeCached_ = true;  // activeInHierarchy as of activeStamp_
    mutable uint64_t activeStamp_ = 0;
    inline static uint64_t hierarchyStamp_ = 1;
    mutable uint64_t watchMark_ = 0;  // the watch epoch its flags belong to
    mutable uint8_t watchFlags_ = 0;
    inline static uint64_t watchEpoch_ = 1;
    inline static uint64_t structureStamp_ = 1;
    inline static std::vector<Ref<Component>> additions_;
    bool removed_ = false;  // taken out of the world; freed at the end of the removal batch
    int scene_ = 0;
    size_t slot_ = 0;  // index in the world's list of objects
};

template <typename T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

}  // namespace engine
