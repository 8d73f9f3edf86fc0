#include "engine/core/Object.h"

#include "engine/core/World.h"
#include "engine/core/detail/BlockPool.h"

namespace engine {

namespace {

uint64_t gNextObjectId = 1;

// Handles (with their shared counts) come from the block pools: one is made with every object.
template <typename T>
struct PooledAllocator {
    using value_type = T;
    PooledAllocator() = default;
    template <typename U>
    PooledAllocator(const PooledAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(detail::BlockPool::Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { detail::BlockPool::Release(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PooledAllocator<U>&) const {
        return true;
    }
};

}  // namespace

Object::Object() : handle_(std::allocate_shared<ObjectHandle>(PooledAllocator<ObjectHandle>())), id_(gNextObjectId++) {
    handle_->object = this;
}

void* Object::operator new(std::size_t size) { return detail::BlockPool::Allocate(size); }
void Object::operator delete(void* block, std::size_t size) { detail::BlockPool::Release(block, size); }

Object::~Object() {
    if (handle_ && handle_->object == this) handle_->object = nullptr;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (object) World::RequestDestroy(object, delaySeconds);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (object) World::MarkPersistent(object);
}

}  // namespace engine
