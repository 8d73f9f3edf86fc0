#pragma once
#include <coroutine>
#include <exception>

#include "engine/core/Log.h"

namespace aak {

// A coroutine that starts at once, runs on by itself after each wait and frees itself at its
// end. Errors that escape it are logged.
struct AsyncVoid {
    struct promise_type {
        AsyncVoid get_return_object() noexcept { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {
            try {
                std::rethrow_exception(std::current_exception());
            } catch (const std::exception& e) {
                engine::Log::Exception(e.what());
            } catch (...) {
                engine::Log::Exception("AsyncVoid: unknown error");
            }
        }
    };
};

}  // namespace aak
