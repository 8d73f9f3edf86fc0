#pragma once
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, EndOfFrame, Until } kind = Kind::None;
    double until = 0;                 // Time::time or Time::realtimeSinceStartup to reach
    std::function<bool()> predicate;  // Kind::Until
    int64_t frame = 0;                // frame in which the wait began; it ends in a later one
};

// A routine: a C++20 coroutine owned by a component and driven by the frame loop.
//   Routine Blink() { co_await WaitForSeconds(1); ... }
//   StartCoroutine(Blink());
// Routines should be member functions or take their arguments by value: a lambda coroutine's
// captures die with the lambda object.
class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // a nested routine being awaited
        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it at once; the awaiting routine goes on when it has finished.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent);
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() && { return Awaiter{Release()}; }

private:
    Handle h_;
};

// Drives a routine's innermost running coroutine until it suspends on a wait;
// answers true when the whole routine has finished.
bool RoutineResume(Routine::Handle root);
// The innermost coroutine of a chain of nested routines.
Routine::Handle RoutineInnermost(Routine::Handle root);

struct WaitAwaiterBase {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits in scaled time; resumes on the next frame at the earliest, as a zero delayed call does.
WaitAwaiterBase WaitForSeconds(double seconds);
// Waits in real time, ignoring the time scale.
WaitAwaiterBase WaitForSecondsRealtime(double seconds);
// Resumes in the next frame.
WaitAwaiterBase NextFrame();
// Resumes at the end of this frame, after drawing.
WaitAwaiterBase WaitForEndOfFrame();
// Resumes in the first frame (from the next on) in which the predicate holds.
WaitAwaiterBase WaitUntil(std::function<bool()> predicate);
WaitAwaiterBase WaitWhile(std::function<bool()> predicate);

}  // namespace engine
