#pragma once
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/framework/TypeNames.h"

// Makes the framework's singletons. A plain singleton type must keep its constructor without
// parameters non-public and let this class reach it (friend class ::SingletonCreator); both
// halves of that rule are checked when the type is compiled.
class SingletonCreator {
public:
    template <typename T>
    static constexpr bool HasNonPublicDefaultConstructor() {
        return !std::is_default_constructible_v<T> && requires { new T(); };
    }

    // The first active component of type T in the loaded scenes, used as it is; otherwise a
    // new persistent object "[Singleton]" + the type's name with a T on it, told OnSingletonInit.
    template <typename T>
    static T* CreateSingletonMono() {
        if (T* found = engine::FindObjectOfType<T>()) return found;
        engine::GameObject* go = engine::GameObject::Create("[Singleton]" + TypeNames::SimpleName<T>());
        engine::Object::DontDestroyOnLoad(go);
        T* made = go->AddComponent<T>();
        made->OnSingletonInit();
        return made;
    }

    template <typename T>
    static T* CreateSingleton() {
        static_assert(HasNonPublicDefaultConstructor<T>(),
                      "Non-public ctor() not found! in the plain singleton type T named above: it needs a "
                      "private or protected constructor without parameters and 'friend class ::SingletonCreator;'");
        T* made = new T();
        try {
            made->OnSingletonInit();
        } catch (...) {
            delete made;
            throw;
        }
        return made;
    }
};
