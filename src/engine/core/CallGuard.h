#pragma once
#include <string_view>

namespace engine {

class Object;

// The one place where the engine calls out to game code (lifecycle calls, delayed calls, tween
// callbacks, frame phase services, scene builders). An exception that a call throws is logged
// with what was called and the name of the object it belongs to, and the engine goes on.
class CallGuard {
public:
    // Runs `call`; answers false when it threw.
    template <typename F>
    static bool Run(const Object* owner, std::string_view what, F&& call) {
        try {
            call();
            return true;
        } catch (...) {
            ReportCurrent(owner, what);
            return false;
        }
    }

    // Logs the exception being handled. Call only from inside a catch block.
    static void ReportCurrent(const Object* owner, std::string_view what);
};

}  // namespace engine
