#pragma once
#include <chrono>
#include <cstdint>

namespace engine {

// The engine's clocks. The frame loop writes them; game code reads them.
// deltaTime reads as fixedDeltaTime while fixed steps run, as the game's step code expects.
class Time {
public:
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedDeltaTime = 1.0f / 30.0f;
    static inline float fixedUnscaledDeltaTime = 1.0f / 30.0f;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  // a stall never runs more than 10 steps
    static inline double time = 0;                        // scaled seconds since start
    static inline double fixedTime = 0;
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline int64_t frameCount = 0;
    static inline int targetFrameRate = -1;
    static inline bool inFixedTimeStep = false;

    // The system clock. Real by default; virtual in tests, where it moves only with the
    // frames and with AdvanceSystemClock.
    static std::chrono::system_clock::time_point Now();
    static int64_t NowUnixSeconds();
    static void UseVirtualSystemClock(std::chrono::system_clock::time_point start);
    static void UseRealSystemClock();
    static bool IsSystemClockVirtual();
    static void AdvanceSystemClock(double seconds);

    static void Reset();
};

}  // namespace engine
