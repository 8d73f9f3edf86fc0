/*
 * Drives chains of nested coroutines and makes the waits they suspend on. Each promise links to
 * the routine it awaits, and only the innermost one holds the wait that counts. RoutineResume runs
 * that one; as it finishes, its parent goes on in the same call, until a wait is reached or the
 * root ends.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Logs and swallows the exception: the coroutine then counts as done, and a routine awaiting it
// goes on as after a normal return.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Routine: ") + e.what());
    } catch (...) {
        Log::Exception("Routine: unknown exception");
    }
}

Routine::Handle RoutineInnermost(Routine::Handle root) {
    Routine::Handle h = root;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

// Resumes `h` and, each time a nested routine finishes, the routine that awaited it.
static void ResumeChain(Routine::Handle root, Routine::Handle h) {
    for (;;) {
        h.promise().wait = RoutineWait{};
        h.resume();
        if (!h.done()) return;
        if (h == root) return;
        // Find the parent of h and let it go on.
        Routine::Handle parent = root;
        while (parent.promise().child != h) parent = parent.promise().child;
        // Unlinked before destroy; otherwise the parent's promise would destroy the same frame
        // again.
        parent.promise().child = {};
        h.destroy();
        h = parent;
    }
}

bool Routine::Awaiter::await_suspend(Handle parent) {
    parent.promise().child = child;
    // The child is the root of this inner run, so ResumeChain leaves it undestroyed when done and
    // the lines below free it.
    ResumeChain(child, child);
    if (child.done()) {
        parent.promise().child = {};
        child.destroy();
        return false;  // finished at once: the parent goes on without suspending
    }
    return true;
}

bool RoutineResume(Routine::Handle root) {
    if (!root || root.done()) return true;
    ResumeChain(root, RoutineInnermost(root));
    return root.done();
}

WaitAwaiterBase WaitForSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::ScaledSeconds;
    w.until = Time::time + seconds;
    w.frame = Time::frameCount;  // even a zero wait lasts into the next frame
    return {std::move(w)};
}

WaitAwaiterBase WaitForSecondsRealtime(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealSeconds;
    w.until = Time::realtimeSinceStartup + seconds;
    w.frame = Time::frameCount;
    return {std::move(w)};
}

WaitAwaiterBase NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::NextFrame;
    w.frame = Time::frameCount;
    return {std::move(w)};
}

WaitAwaiterBase WaitForEndOfFrame() {
    RoutineWait w;
    // No frame is recorded: this wait may end in the frame in which it began.
    w.kind = RoutineWait::Kind::EndOfFrame;
    return {std::move(w)};
}

WaitAwaiterBase WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.predicate = std::move(predicate);
    w.frame = Time::frameCount;
    return {std::move(w)};
}

WaitAwaiterBase WaitWhile(std::function<bool()> predicate) {
    return WaitUntil([p = std::move(predicate)] { return !p(); });
}

}  // namespace engine
