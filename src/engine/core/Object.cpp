#include "engine/core/Object.h"

#include "engine/core/World.h"
#include "engine/core/detail/BlockPool.h"

namespace engine {

namespace {
uint64_t gNextObjectId = 1;
}

Object::Object() : handle_(std::allocate_shared<ObjectHandle>(detail::PooledAllocator<ObjectHandle>())), id_(gNextObjectId++) {
    handle_->object = this;
}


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
