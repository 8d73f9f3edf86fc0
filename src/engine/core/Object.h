#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/detail/BlockPool.h"

namespace engine {

class Object;
namespace detail {
class WorldAccess;
}

// Shared between an object and every Ref to it; cleared when the object is removed.
struct ObjectHandle {
    Object* object = nullptr;
};

// Base of everything the engine owns (objects, components). Destroy() takes effect at the end
// of the frame; until then the object can still be read, afterwards every Ref to it reads null.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    uint64_t GetInstanceID() const { return id_; }
    const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
    bool IsDestroying() const { return destroying_; }

    static void Destroy(Object* object, float delaySeconds = 0);
    // Keeps an object (or a component's object) over scene loads. Only a root can be kept: for
    // a child its root is kept, with a warning.
    static void DontDestroyOnLoad(Object* object);

    // Objects and components come from pools of blocks by size (see detail::BlockPool): scene
    // changes make and free thousands of them.
    static void* operator new(std::size_t size) { return detail::BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) { detail::BlockPool::Release(block, size); }

protected:
    // Made for every object and component: inline, with its handle from the block pools.
    Object()
        : handle_(std::allocate_shared<ObjectHandle>(detail::PooledAllocator<ObjectHandle>())), id_(nextId_++) {
        handle_->object = this;
    }

private:
    friend class World;
    friend class detail::WorldAccess;
    friend class GameObject;
    friend class Component;
    // What it is, set by the constructors below it: the world tells objects from components
    // without a cast search.
    enum class Kind : uint8_t { Other, GameObject, Component };
    inline static uint64_t nextId_ = 1;
    std::shared_ptr<ObjectHandle> handle_;
    uint64_t id_;
    bool destroying_ = false;
    Kind kind_ = Kind::Other;
};

// A weak handle: reads null once its target is removed. Never dangles.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : handle_(p ? p->Handle() : nullptr) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return handle_ && handle_->object ? static_cast<T*>(handle_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { handle_.reset(); }

private:
    std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace engine
