#pragma once
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Log.h"

namespace engine {

struct LogLine {
    LogLevel level;
    std::string text;
};

// Headless test harness. Construction resets the engine, gives it a fresh temporary data folder,
// a virtual system clock (2026-01-01 00:00:00 UTC), a seeded random source (seed 1) and a log
// capture; destruction resets it again and removes the folder. Frames are exactly 1/30 s, so each
// frame holds one fixed step at time scale 1. Nothing sleeps.
class TestHarness {
public:
    TestHarness();
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    const std::string& dataDir() const { return dataDir_; }

    // Builds `scene` as the first scene (start-up hooks run) without running a frame.
    void Boot(const std::string& scene);
    // Asks for a scene load and runs the frame that applies it.
    void LoadScene(const std::string& scene);

    void Step(int frames = 1);                 // frames of exactly 1/30 s
    void StepSeconds(double seconds);          // whole frames of 1/30 s covering `seconds`
    void StepFrame(double realSeconds);        // one frame of any length
    void StepFramesWithoutFixed(int frames);   // frames whose fixed steps are skipped
    void StepFixedOnly(int steps);             // fixed steps with no frame around them
    // Steps frames until `done` holds or `maxFrames` ran; answers whether it held.
    bool StepUntil(const std::function<bool()>& done, int maxFrames);

    // Touches in screen pixels (origin bottom left); each takes effect on the next frame.
    void TouchDown(Vector2 pos, int finger = 0);
    void TouchMove(Vector2 pos, int finger = 0);
    void TouchUp(Vector2 pos, int finger = 0);
    // Press, one frame, release, one frame.
    void Tap(Vector2 pos, int finger = 0);
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);
    void PressKey(KeyCode key);  // down, one frame, up, one frame

    void SendToBackground();   // delivered on the next frame
    void BringToForeground();

    const std::vector<LogLine>& logs() const { return logs_; }
    bool HasLog(const std::string& fragment) const;
    bool HasLog(LogLevel level, const std::string& fragment) const;
    int CountLogs(LogLevel level) const;
    void ClearLogs() { logs_.clear(); }
    // Prints captured lines to stderr as they come (for debugging a test).
    void EchoLogs(bool echo) { echo_ = echo; }

private:
    std::string dataDir_;
    std::vector<LogLine> logs_;
    bool echo_ = false;
};

}  // namespace engine
