/*
 * Drives the engine from a test without a window: the constructor isolates its global state, the
 * step methods advance frames by hand, and the input methods feed the same Input calls a window
 * would. Input is only queued for the next frame, so a test feeds it and then steps. Log lines
 * arrive through a sink that writes into the harness, and the log queries search what it has
 * gathered.
 */
#include "engine/testing/TestHarness.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Runs at both ends of a harness's life, so neither earlier state nor this test's settings carry
// over. The constructor applies its own settings afterwards, since Settings::Reset would undo
// them.
void ResetEverything() {
    Engine::Reset();
    PlayerPrefs::Unload();
    Files::SetWriteFault(nullptr);
    Resources::SetOverrideFolder("");
    Application::SetUrlOpener(nullptr);
    Settings::Reset();
    Log::SetEnabled(true);
}
}  // namespace

TestHarness::TestHarness() {
    ResetEverything();
    std::string tmpl = (std::filesystem::temp_directory_path() / "qp-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // mkdtemp writes the chosen name over the X characters, hence the writable, null-terminated
    // copy. On failure dataDir_ stays empty and the destructor removes nothing.
    if (char* made = mkdtemp(buf.data())) dataDir_ = made;
    Settings::Get().persistentDataPath = dataDir_;
    Settings::Get().durableWrites = false;
    Application::SetUrlOpener([](const std::string&) {});
    Time::UseVirtualSystemClock(std::chrono::system_clock::time_point(std::chrono::seconds(1767225600)));
    Random::InitState(1);
    Log::SetSink([this](LogLevel level, const std::string& text) {
        logs_.push_back({level, text});
        if (echo_) std::fprintf(stderr, "[%s] %s\n", Log::LevelName(level), text.c_str());
    });
}

// The sink captures this harness, so it must be unset before logs_ is destroyed; the reset comes
// first and can still log into it. The error_code form of remove_all reports failure without
// throwing from the destructor.
TestHarness::~TestHarness() {
    ResetEverything();
    Log::SetSink(nullptr);
    Time::UseRealSystemClock();
    std::error_code ec;
    if (!dataDir_.empty()) std::filesystem::remove_all(dataDir_, ec);
}

void TestHarness::Boot(const std::string& scene) { Engine::Boot(scene); }

void TestHarness::LoadScene(const std::string& scene) {
    SceneManager::LoadScene(scene);
    Step();
}

void TestHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::FrameTicks(Engine::kTicksPerFixedStep);
}

void TestHarness::StepSeconds(double seconds) {
    // Rounds up to whole frames: 0.5 s gives 15 and 0.51 s (15.3) gives 16. The 1e-9 stops a
    // product that rounding left just above a whole number from adding a frame.
    int frames = static_cast<int>(std::ceil(seconds * 30.0 - 1e-9));
    Step(frames);
}

void TestHarness::StepFrame(double realSeconds) { Engine::Frame(realSeconds); }

void TestHarness::StepFramesWithoutFixed(int frames) {
    for (int i = 0; i < frames; ++i) Engine::FrameTicks(Engine::kTicksPerFixedStep, false);
}

void TestHarness::StepFixedOnly(int steps) { Engine::FixedStepsOnly(steps); }

// Checks before each frame and once more after the last, so a condition that already holds runs no
// frame and one met by the final frame still counts.
bool TestHarness::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step();
    }
    return done();
}

void TestHarness::TouchDown(Vector2 pos, int finger) { Input::FeedTouchDown(finger, pos); }
void TestHarness::TouchMove(Vector2 pos, int finger) { Input::FeedTouchMove(finger, pos); }
void TestHarness::TouchUp(Vector2 pos, int finger) { Input::FeedTouchUp(finger, pos); }

void TestHarness::Tap(Vector2 pos, int finger) {
    TouchDown(pos, finger);
    Step();
    TouchUp(pos, finger);
    Step();
}

void TestHarness::KeyDown(KeyCode key) { Input::FeedKey(key, true); }
void TestHarness::KeyUp(KeyCode key) { Input::FeedKey(key, false); }

void TestHarness::PressKey(KeyCode key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step();
}

void TestHarness::SendToBackground() { Engine::ReportBackground(); }
void TestHarness::BringToForeground() { Engine::ReportForeground(); }

// A case-sensitive substring search; an empty fragment matches as soon as one line has been
// captured.
bool TestHarness::HasLog(const std::string& fragment) const {
    for (auto& l : logs_)
        if (l.text.find(fragment) != std::string::npos) return true;
    return false;
}

bool TestHarness::HasLog(LogLevel level, const std::string& fragment) const {
    for (auto& l : logs_)
        if (l.level == level && l.text.find(fragment) != std::string::npos) return true;
    return false;
}

int TestHarness::CountLogs(LogLevel level) const {
    int n = 0;
    for (auto& l : logs_)
        if (l.level == level) ++n;
    return n;
}

}  // namespace engine
