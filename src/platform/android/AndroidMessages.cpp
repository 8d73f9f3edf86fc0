/*
 * Queues messages for scene objects and delivers them from a hook in the frame loop. Send stamps
 * each message with the current frame, and DeliverDue hands over only those from earlier frames:
 * one sent in frame 10 waits until frame 11. The object is looked up by name at delivery, so it
 * may appear or vanish in between.
 */
#include "platform/android/AndroidMessages.h"

#include <deque>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "platform/android/AndroidMessageReceiver.h"
#include "platform/support/HookOnce.h"

namespace platform {
namespace {

struct Message {
    std::string object;
    std::string method;
    std::string argument;
    int64_t sentInFrame;
};

std::deque<Message>& Queue() {
    static std::deque<Message> q;
    return q;
}

// Called from Send alone, since there is nothing to deliver until a first message is queued.
void EnsureHooked() {
    HookOnce([] {
        // Delivered before tweens and animation of the frame, after its routines.
        engine::Engine::AddPhaseHook(engine::FramePhase::Tweens, [] { AndroidMessages::DeliverDue(); });
        engine::Engine::AddResetHook([] { AndroidMessages::ResetForTests(); });
    });
}

void Deliver(const Message& m) {
    engine::GameObject* go = engine::GameObject::Find(m.object);
    if (!go) {
        engine::Log::Warning("AndroidMessages: no object named " + m.object + " for " + m.method);
        return;
    }
    bool handled = false;
    for (auto* receiver : go->GetComponents<AndroidMessageReceiver>()) {
        try {
            // The receiver is called before the old result is tested; the other way round, the
            // first one to accept would keep later ones from hearing the message.
            handled = receiver->OnAndroidMessage(m.method, m.argument) || handled;
        } catch (const std::exception& e) {
            // A receiver that throws did have the method, so the "no receiver" warning is held
            // back and the remaining receivers still get their turn.
            handled = true;
            engine::Log::Exception("AndroidMessages: " + m.method + " on " + m.object + " failed: " + e.what());
        }
    }
    if (!handled) engine::Log::Warning("AndroidMessages: " + m.object + " has no receiver for " + m.method);
}

}  // namespace

void AndroidMessages::Send(const std::string& objectName, const std::string& method, const std::string& argument) {
    EnsureHooked();
    Queue().push_back({objectName, method, argument, engine::Time::frameCount});
}

size_t AndroidMessages::Pending() { return Queue().size(); }

void AndroidMessages::DeliverDue() {
    auto& q = Queue();
    // Messages sent while delivering wait for the next frame.
    size_t n = q.size();
    // The size is tested again because a receiver may empty the queue through ResetForTests.
    for (size_t i = 0; i < n && !q.empty(); ++i) {
        // The queue is in sending order, so the first message that is not yet due ends the pass.
        if (q.front().sentInFrame >= engine::Time::frameCount) break;
        // Taken off the queue before delivery, so the receiver can send or clear messages without
        // touching the one in hand.
        Message m = std::move(q.front());
        q.pop_front();
        Deliver(m);
    }
}

void AndroidMessages::ResetForTests() { Queue().clear(); }

}  // namespace platform
