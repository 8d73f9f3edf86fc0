#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "platform/support/HookOnce.h"

namespace platform {

// The one backend behind a static facade (an SDK or a device library): the desktop stand-in
// until another is installed. Every engine reset drops the installed backend, so the next use
// gets a fresh desktop stand-in.
template <typename Backend, typename Desktop>
class BackendSlot {
public:
    static Backend& Get() {
        auto& b = Slot();
        if (!b) b = std::make_unique<Desktop>();
        return *b;
    }
    // Installs `backend` (null: the desktop one) and answers it, so a test can keep a handle on
    // its fake.
    template <typename T>
    static T* Set(std::unique_ptr<T> backend) {
        T* raw = backend.get();
        Slot() = std::move(backend);
        return raw;
    }
    static void Reset() { Slot().reset(); }

private:
    static std::unique_ptr<Backend>& Slot() {
        static std::unique_ptr<Backend> backend;
        HookOnce([] { engine::Engine::AddResetHook([] { Reset(); }); });
        return backend;
    }
};

}  // namespace platform
