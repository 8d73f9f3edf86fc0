#pragma once
#include <memory>
#include <mutex>

#include "engine/core/Engine.h"
#include "game/framework/ISingleton.h"
#include "game/framework/SingletonCreator.h"

// A plain object made on first access of Instance(), under a lock of its own type, through its
// non-public constructor without parameters. Dispose() forgets it; the next access makes a new
// one. Callers share ownership, so an instance disposed of while in use stays valid for them.
template <typename T>
class Singleton : public ISingleton {
public:
    static std::shared_ptr<T> Instance() {
        std::lock_guard<std::mutex> lock(mLock);
        if (!mInstance) {
            mInstance = std::shared_ptr<T>(SingletonCreator::CreateSingleton<T>());
            static const bool hooked = [] {
                engine::Engine::AddResetHook([] { Singleton<T>::Dispose(); });
                return true;
            }();
            (void)hooked;
        }
        return mInstance;
    }

    void OnSingletonInit() override {}

    static void Dispose() {
        std::shared_ptr<T> old;
        {
            std::lock_guard<std::mutex> lock(mLock);
            old = std::move(mInstance);
        }
    }

protected:
    Singleton() = default;

private:
    static inline std::shared_ptr<T> mInstance;
    static inline std::mutex mLock;
};
