#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace engine {

// One frame, in this order (the timing contract game code relies on):
//  1. input for the frame is sampled; application pause and focus reports are delivered
//     (to the background: pause(true), then focus(false); back: focus(true), then pause(false));
//  2. Start of every component made since the last frame, in creation order; one switched off
//     before its turn (an earlier Start hid it) starts once it is active and enabled again;
//  3. fixed steps: scaled time accumulates and each whole step of 1/30 s calls FixedUpdate;
//  4. Update;
//  5. routines and delayed calls whose wait has ended;
//  6. tweens;  7. sprite animation;  8. LateUpdate, then drawing;
//  9. end-of-frame waits;  10. objects destroyed during the frame are removed (OnDestroy);
// 11. a scene load asked for during the frame takes effect.
// Within one call kind components run by their type's execution order, then creation order.
enum class FramePhase { Tweens, Animation, Draw };

// The frame loop.
class Engine {
public:
    // Builds the first scene, runs the start-up hooks, and leaves Start for the first frame.
    static void Boot(const std::string& firstScene);
    static bool IsBooted();
    // One frame of `realSeconds` of real time.
    static void Frame(double realSeconds);
    // One frame measured in ticks of 1/30000 s (the harness's exact frames: 1000 ticks).
    static void FrameTicks(int64_t ticks, bool runFixedSteps = true);
    // Fixed steps alone, without the rest of a frame.
    static void FixedStepsOnly(int steps);

    // Application state reports, delivered at the start of the next frame.
    static void ReportBackground();
    static void ReportForeground();
    static void ReportFocus(bool focused);
    // Sends OnApplicationQuit to every component (the main loop calls it once when quitting).
    static void SendQuit();

    // Run once, after the first scene's wake-up calls and before its Start calls.
    static void RegisterStartupHook(const std::string& name, std::function<void()> hook);
    // Services (tweens, animation, drawing) hook into their place in the frame.
    static void AddPhaseHook(FramePhase phase, std::function<void()> hook);
    // Called by Reset, so services and static game state can forget everything (tests).
    static void AddResetHook(std::function<void()> hook);

    // Destroys every object, forgets routines, time, input, pending loads and reports, and runs
    // the reset hooks. Registered scenes, templates, hooks and execution orders stay.
    static void Reset();

    static constexpr int64_t kTicksPerSecond = 30000;
    static constexpr int64_t kTicksPerFixedStep = 1000;
};

}  // namespace engine
