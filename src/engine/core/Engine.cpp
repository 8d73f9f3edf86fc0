/*
 * Drives the program one frame at a time over two shared stores: the world state behind W() and
 * the registry behind R(). Boot builds a scene, after which the main loop calls Frame, which turns
 * seconds into ticks for FrameTicks. That method moves the clocks first, then runs each kind of
 * component call and hook in a fixed order, with removals and scene loads last. The Report methods
 * only queue; the queue is drained near the start of the next FrameTicks. Reset replaces the world
 * state but leaves the registry, so hooks outlive it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/core/CallGuard.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "engine/core/detail/WorldState.h"

namespace engine {

using detail::ApplyPendingLoad;
using detail::BuildScene;
using detail::ForEachDue;
using detail::ForEachDueFrameCall;
using detail::R;
using detail::Report;
using detail::W;
using detail::WorldAccess;

// An unknown scene name is logged and leaves the world untouched, with booted still unset. A
// second Boot builds its scene again but skips the start-up hooks.
void Engine::Boot(const std::string& firstScene) {
    auto& w = W();
    if (!SceneManager::HasScene(firstScene)) {
        Log::Error("Engine: no scene named '" + firstScene + "'");
        return;
    }
    BuildScene(firstScene);
    if (!w.booted) {
        w.booted = true;
        // A copy is walked, so a hook may register others without upsetting the loop; those are
        // not run by this Boot.
        auto hooks = R().startupHooks;
        for (auto& [name, hook] : hooks) CallGuard::Run(nullptr, "the start-up hook " + name, hook);
    }
}

bool Engine::IsBooted() { return W().booted; }

void Engine::Frame(double realSeconds) {
    // Negative time counts as zero, and rounding gives whole ticks: 1/60 s becomes 500, so two
    // such frames at scale 1 fill one fixed step.
    FrameTicks(static_cast<int64_t>(std::llround(std::max(0.0, realSeconds) * kTicksPerSecond)));
}

namespace {
// Sends one application report to every live component.
template <typename F>
void Broadcast(const char* what, F call) {
    ForEachDue(detail::kEveryComponent, [&](Component* c) { CallGuard::Run(c, what, [&] { call(c); }); });
}

// Out of the frame loop: reports are rare.
[[gnu::noinline]] void DeliverReports() {
    auto& w = W();
    // Each report is popped before its handlers run, so one queued by a handler is delivered in
    // this same loop. A report that matches the current state is dropped without a call.
    while (!w.reports.empty()) {
        Report r = w.reports.front();
        w.reports.pop_front();
        switch (r) {
            case Report::PauseOn:
                if (w.paused) continue;
                w.paused = true;
                Broadcast("OnApplicationPause", [](Component* c) { c->OnApplicationPause(true); });
                break;
            case Report::PauseOff:
                if (!w.paused) continue;
                w.paused = false;
                Broadcast("OnApplicationPause", [](Component* c) { c->OnApplicationPause(false); });
                break;
            case Report::FocusOn:
                if (w.focused) continue;
                w.focused = true;
                Broadcast("OnApplicationFocus", [](Component* c) { c->OnApplicationFocus(true); });
                break;
            case Report::FocusOff:
                if (!w.focused) continue;
                w.focused = false;
                Broadcast("OnApplicationFocus", [](Component* c) { c->OnApplicationFocus(false); });
                break;
        }
    }
}

// FixedUpdate code can read Time::deltaTime like any other: it holds the fixed step for the
// duration and the frame's own value is put back afterwards. fixedTime moves first, so the calls
// already see the new step's time.
void RunFixedStep() {
    float savedDelta = Time::deltaTime;
    Time::deltaTime = Time::fixedDeltaTime;
    Time::inFixedTimeStep = true;
    Time::fixedTime += Time::fixedDeltaTime;
    ForEachDueFrameCall(detail::kFixedUpdateList, [](Component* c) {
        CallGuard::Run(c, "FixedUpdate", [c] { c->FixedUpdate(); });
    });
    Time::inFixedTimeStep = false;
    Time::deltaTime = savedDelta;
}

// The time scale as the decimal it was set to: 0.9f is stored as 0.8999999762, which would lose
// a fixed step every few frames; the shortest text of the float reads back as 0.9.
double ScaleAsWritten(float scale) {
    // The scale seldom changes: the last answer is kept (compared bit for bit, so -0 and NaN
    // are worked out as before).
    static uint32_t lastBits = 0x3f800000u;  // 1.0f
    static double lastValue = 1.0;
    uint32_t bits;
    std::memcpy(&bits, &scale, sizeof bits);
    // The starting pair is 1.0f and 1.0, so an unscaled game never formats or parses text here.
    if (bits == lastBits) return lastValue;
    char buf[32];
    auto end = std::to_chars(buf, buf + sizeof buf, scale).ptr;
    double value = scale;
    std::from_chars(buf, end, value);
    lastBits = bits;
    lastValue = value;
    return value;
}

// The most fixed steps one frame runs (a stall catches up this far). The two times seldom
// change: the last answer is kept, compared bit for bit.
int MaxFixedSteps() {
    // Without this flag, two times of zero would match the initial zeros and return an answer that
    // was never worked out.
    static bool known = false;
    static uint32_t lastMaximum = 0, lastFixed = 0;
    static int lastSteps = 1;
    uint32_t maximum, fixed;
    std::memcpy(&maximum, &Time::maximumDeltaTime, sizeof maximum);
    std::memcpy(&fixed, &Time::fixedDeltaTime, sizeof fixed);
    if (known && maximum == lastMaximum && fixed == lastFixed) return lastSteps;
    // A maximum of 0.1 s over steps of 1/30 s gives 3. The floor of 1 lets a due step run even
    // when the maximum is shorter than a step.
    lastSteps = std::max(1, static_cast<int>(std::lround(Time::maximumDeltaTime / Time::fixedDeltaTime)));
    lastMaximum = maximum;
    lastFixed = fixed;
    known = true;
    return lastSteps;
}

// What a phase's hooks are reported as when one throws, by phase.
constexpr std::string_view kPhaseNames[detail::Registry::kPhaseCount] = {"the tween phase", "the animation phase",
                                                                        "the draw phase"};
// A phase's value indexes both the names above and the registry's hook lists, so reordering the
// enum must fail to compile.
static_assert(static_cast<size_t>(FramePhase::Tweens) == 0 && static_cast<size_t>(FramePhase::Animation) == 1 &&
              static_cast<size_t>(FramePhase::Draw) == 2);

// Run three times a frame: inline in the frame loop.
[[gnu::always_inline]] inline void RunPhase(FramePhase phase) {
    const auto at = static_cast<size_t>(phase);
    // Hooks added meanwhile wait for the next frame; each hook stays where it is, only the list
    // of them may move.
    auto& hooks = R().phaseHooks[at];
    const size_t n = hooks.size();
    for (size_t i = 0; i < n; ++i) CallGuard::Run(nullptr, kPhaseNames[at], *hooks[i]);
}
}  // namespace

void Engine::FrameTicks(int64_t ticks, bool runFixedSteps) {
    auto& w = W();
    ++Time::frameCount;
    double real = static_cast<double>(ticks) / kTicksPerSecond;
    Time::realtimeSinceStartup += real;
    Time::AdvanceSystemClock(real);
    double capped = std::min(real, static_cast<double>(Time::maximumDeltaTime));
    Time::unscaledDeltaTime = static_cast<float>(capped);
    Time::unscaledTime += capped;
    const double scale = ScaleAsWritten(Time::timeScale);
    Time::deltaTime = static_cast<float>(capped * scale);
    Time::time += capped * scale;

    // 1
    Input::BeginFrame();
    if (!w.reports.empty()) DeliverReports();
    // 2
    if (!w.startQueue.empty()) WorldAccess::RunStarts();
    // 3
    if (runFixedSteps) {
        // Accumulating ticks instead of seconds keeps ordinary frames exact: 1000 ticks at scale 1
        // is one step with nothing left over.
        double cappedTicks = std::min(static_cast<double>(ticks), Time::maximumDeltaTime * static_cast<double>(kTicksPerSecond));
        w.fixedAccumulator += cappedTicks * scale;
        int steps = 0;
        const int maxSteps = MaxFixedSteps();
        // The small tolerance absorbs rounding in the sum. It is too narrow to hide a float's
        // error: ten 1000-tick frames at 0.8999999762 give 8999.99976, one step short of the nine
        // that 0.9 gives.
        while (w.fixedAccumulator >= kTicksPerFixedStep - 1e-6 && steps < maxSteps) {
            w.fixedAccumulator -= kTicksPerFixedStep;
            RunFixedStep();
            ++steps;
        }
        // A step taken within the tolerance can leave a tiny negative rest, which must not be
        // carried as a debt.
        if (w.fixedAccumulator < 0) w.fixedAccumulator = 0;
        // Once the limit is reached, a backlog of more than one step is dropped so later frames
        // don't chase it. With a limit of 3, 4500 ticks leave 1500, which become 0, while 3400
        // leave 400, which are kept.
        if (steps == maxSteps && w.fixedAccumulator > kTicksPerFixedStep) w.fixedAccumulator = 0;
    }
    // 4
    ForEachDueFrameCall(detail::kUpdateList, [](Component* c) {
        CallGuard::Run(c, "Update", [c] { c->Update(); });
    });
    // 5 (most frames have no routine, delayed call or delayed removal: the calls are saved)
    if (!w.routines.empty()) Scheduler::RunRoutines(false);
    if (!w.invokes.empty()) Scheduler::RunInvokes();
    if (!w.delayedDestroy.empty()) WorldAccess::RunDelayedDestroys();
    // 6, 7
    RunPhase(FramePhase::Tweens);
    RunPhase(FramePhase::Animation);
    // 8
    ForEachDueFrameCall(detail::kLateUpdateList, [](Component* c) {
        CallGuard::Run(c, "LateUpdate", [c] { c->LateUpdate(); });
    });
    RunPhase(FramePhase::Draw);
    // 9
    if (!w.routines.empty()) Scheduler::RunRoutines(true);
    // 10
    if (!w.destroyQueue.empty() || !w.routines.empty() || WorldAccess::RemovalsPending())
        WorldAccess::ProcessDestroyQueue();
    // 11
    if (w.pendingLoad) ApplyPendingLoad();
}

// Leaves the frame count, the accumulator and the frame clocks alone. Removals are processed once
// after the last step, not between steps, and also when steps is zero.
void Engine::FixedStepsOnly(int steps) {
    for (int i = 0; i < steps; ++i) RunFixedStep();
    WorldAccess::ProcessDestroyQueue();
}

// Repeated calls are harmless: DeliverReports drops the second pair because the state already
// matches.
void Engine::ReportBackground() {
    W().reports.push_back(Report::PauseOn);
    W().reports.push_back(Report::FocusOff);
}

void Engine::ReportForeground() {
    W().reports.push_back(Report::FocusOn);
    W().reports.push_back(Report::PauseOff);
}

void Engine::ReportFocus(bool focused) { W().reports.push_back(focused ? Report::FocusOn : Report::FocusOff); }

// Broadcasts at once instead of queueing, since no further frame may come. Saving follows the
// handlers so that preferences they set are included; a failed save is only logged.
void Engine::SendQuit() {
    Broadcast("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
    if (!PlayerPrefs::Save()) Log::Error("PlayerPrefs: the preferences could not be saved on quit");
}

// A known name has its hook replaced in place, keeping its original turn, so registering twice
// does not run it twice.
void Engine::RegisterStartupHook(const std::string& name, std::function<void()> hook) {
    auto& hooks = R().startupHooks;
    for (auto& [n, h] : hooks) {
        if (n == name) {
            h = std::move(hook);
            return;
        }
    }
    hooks.emplace_back(name, std::move(hook));
}

void Engine::AddPhaseHook(FramePhase phase, std::function<void()> hook) {
    const auto at = static_cast<size_t>(phase);
    // A phase value outside the enum's range is ignored rather than used as an index.
    if (at < detail::Registry::kPhaseCount)
        R().phaseHooks[at].push_back(std::make_unique<std::function<void()>>(std::move(hook)));
}
void Engine::AddResetHook(std::function<void()> hook) { R().resetHooks.push_back(std::move(hook)); }

// The order matters: objects are removed while the world state they belong to still exists, and
// the reset hooks run before that state is replaced. Time and input are cleared last, which also
// wipes whatever the earlier steps did to them.
void Engine::Reset() {
    auto& w = W();
    WorldAccess::RemoveScene(0, true);
    Scheduler::Clear();
    auto hooks = R().resetHooks;
    for (auto& h : hooks) h();
    w = detail::WorldState{};
    Time::Reset();
    Input::Reset();
}

}  // namespace engine
