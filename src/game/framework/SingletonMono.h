#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/ISingleton.h"
#include "game/framework/SingletonCreator.h"

// A service that must be an engine component, made on first access of Instance(): the one
// already in the loaded scenes, or one on its own persistent object. Destroying any component
// of the type forgets the instance, so a destroyed one is never handed out.
template <typename T>
class SingletonMono : public engine::Component, public ISingleton {
public:
    static T* Instance() {
        T* current = mInstance.get();
        if (!current || current->IsDestroying()) {
            current = SingletonCreator::CreateSingletonMono<T>();
            mInstance = current;
        }
        return current;
    }

    void OnSingletonInit() override {}

protected:
    SingletonMono() = default;
    // The destruction hook: subclasses that override it call this first.
    void OnDestroy() override { mInstance.reset(); }

private:
    static inline engine::Ref<T> mInstance;
};
