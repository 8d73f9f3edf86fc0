#pragma once
#include <coroutine>
#include <memory>
#include <utility>

#include "engine/web/WebRequest.h"

namespace aak {

// Makes the engine's web requests awaitable: the awaiting coroutine goes on, on the main
// thread, in the frame in which the request ends, with its response.
class WWWExtensionMethods {
public:
    class Awaiter {
    public:
        explicit Awaiter(std::shared_ptr<engine::WebRequest> request) : request_(std::move(request)) {}
        bool await_ready() const noexcept { return request_->isDone(); }
        void await_suspend(std::coroutine_handle<> handle) {
            // Owned by the request's callback: a request dropped without an outcome (an engine
            // reset) frees the waiting coroutine with it.
            auto guard = std::make_shared<ResumeGuard>(handle);
            request_->OnCompleted([guard](const engine::WebResponse&) { guard->Resume(); });
        }
        engine::WebResponse await_resume() const { return request_->response(); }

    private:
        struct ResumeGuard {
            explicit ResumeGuard(std::coroutine_handle<> h) : handle(h) {}
            ResumeGuard(const ResumeGuard&) = delete;
            ResumeGuard& operator=(const ResumeGuard&) = delete;
            ~ResumeGuard() {
                if (handle) handle.destroy();
            }
            void Resume() { std::exchange(handle, {}).resume(); }
            std::coroutine_handle<> handle;
        };
        std::shared_ptr<engine::WebRequest> request_;
    };

    static Awaiter GetAwaiter(std::shared_ptr<engine::WebRequest> request) { return Awaiter(std::move(request)); }
};

}  // namespace aak
