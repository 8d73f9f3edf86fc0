/*
 * Tells the wall-clock time, from the system or from a virtual start plus the seconds added to it,
 * and resets the frame clocks. One flag picks the source in Now, and NowUnixSeconds goes through
 * Now, so both switch together.
 */
#include "engine/core/Time.h"

namespace engine {
namespace {
bool gVirtual = false;
std::chrono::system_clock::time_point gVirtualStart;
double gVirtualElapsed = 0;  // seconds; kept in double so 1/30 s frames add up exactly
}  // namespace

std::chrono::system_clock::time_point Time::Now() {
    if (!gVirtual) return std::chrono::system_clock::now();
    // Rounding to the nearest tick keeps a sum that falls a hair short of a tick from reading one
    // tick early.
    return gVirtualStart + std::chrono::round<std::chrono::system_clock::duration>(std::chrono::duration<double>(gVirtualElapsed));
}

int64_t Time::NowUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(Now().time_since_epoch()).count();
}

void Time::UseVirtualSystemClock(std::chrono::system_clock::time_point start) {
    gVirtual = true;
    gVirtualStart = start;
    gVirtualElapsed = 0;
}

void Time::UseRealSystemClock() { gVirtual = false; }
bool Time::IsSystemClockVirtual() { return gVirtual; }

void Time::AdvanceSystemClock(double seconds) {
    if (!gVirtual) return;
    gVirtualElapsed += seconds;
}

// The virtual clock is left alone: its flag, start and elapsed seconds survive.
void Time::Reset() {
    deltaTime = 0;
    unscaledDeltaTime = 0;
    fixedDeltaTime = 1.0f / 30.0f;
    fixedUnscaledDeltaTime = 1.0f / 30.0f;
    timeScale = 1;
    maximumDeltaTime = 1.0f / 3.0f;
    time = fixedTime = unscaledTime = realtimeSinceStartup = 0;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedTimeStep = false;
}

}  // namespace engine
