/*
 * Clears an object's handle when it dies, so that Refs read null, and passes destroy and keep
 * requests to World, ignoring null.
 */
#include "engine/core/Object.h"

#include "engine/core/World.h"
#include "engine/core/detail/BlockPool.h"

namespace engine {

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
