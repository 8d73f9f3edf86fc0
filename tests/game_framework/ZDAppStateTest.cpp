/*
 * Checks how the application state object turns pause and focus reports into bound callbacks, and
 * how the pause switch stops and restarts game time. The first group drives ZDAppState either
 * through the harness, so that the reports travel by way of the engine, or by calling its two
 * handlers directly. The callbacks write words into one shared list, so a single comparison covers
 * which of them ran, how often and in what order. The second group subscribes a recorder to the
 * audio layer of the event bus and compares the time scale before, during and after a pause.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/testing/TestHarness.h"
#include "game/framework/GameEventMgr.h"
#include "game/framework/TGlobalEvents.h"
#include "game/framework/ZDAppState.h"
#include "game/framework/ZendriksSystem.h"

namespace {

// Both callbacks are bound under the same name, "test", so a test can replace one of them or
// remove the pair with a single UnBindEvent call. The tests start with calls empty.
class ZDAppStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("AppStateEmpty", [] {});
        h.Boot("AppStateEmpty");
        state = ZDAppState::Instance();
        state->BindEvent_OnGameInBackgroud([this] { calls.push_back("background"); }, "test");
        state->BindEvent_OnGameIsFocused([this] { calls.push_back("focused"); }, "test");
    }
    engine::TestHarness h;
    ZDAppState* state = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ZDAppStateTest, BackgroundAndForegroundRunTheirCallbacksOnce) {
    h.SendToBackground();  // pause(true), then focus(false)
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"background"}));
    EXPECT_TRUE(h.HasLog("[ZDAppState]应用切入到了后台"));

    h.BringToForeground();  // focus(true), then pause(false)
    h.Step();
    EXPECT_EQ(calls, (std::vector<std::string>{"background", "focused"}));
    EXPECT_TRUE(h.HasLog("[ZDAppState]应用回到了前台"));
    EXPECT_FALSE(state->isPause);
    EXPECT_TRUE(state->isFocus);
}

TEST_F(ZDAppStateTest, FocusChangesWithoutAPauseSendNothing) {
    // Lets the boot frame pass and clears its logs, so the final check on the log prefix sees just
    // what the focus changes caused.
    h.Step();
    h.ClearLogs();
    engine::Engine::ReportFocus(false);
    h.Step();
    engine::Engine::ReportFocus(true);
    h.Step();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(h.HasLog("[ZDAppState]"));
}

TEST_F(ZDAppStateTest, BindingAnExistingNameReplacesItAndUnbindRemovesBoth) {
    state->BindEvent_OnGameIsFocused([this] { calls.push_back("second"); }, "test");
    state->BindEvent_OnGameIsFocused([this] { calls.push_back("other"); }, "other");
    // The pause has to come first, because a focus change alone sends nothing. The fixture's own
    // "focused" entry must be absent afterwards, since "second" took over its name.
    state->OnApplicationPause(true);
    state->OnApplicationFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "other"}));

    state->UnBindEvent("test");
    calls.clear();
    // No OnApplicationPause(false) has been called since the pause above, so this focus change
    // still counts as a return and runs "other". Without that pending pause the list would stay
    // empty.
    state->OnApplicationFocus(false);
    state->OnApplicationFocus(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"other"}));
}

TEST_F(ZDAppStateTest, DestroyUnsubscribesAndEmptiesItsMaps) {
    engine::Object::Destroy(state->gameObject());
    // The listener counts are read after a frame has passed since the Destroy call.
    h.Step();
    auto bus = GameEventMgr::Instance();
    EXPECT_EQ(bus->ListenerCount(GameEventMgr::BusKey(1002, TEventLayer::KERNEL_EVT)), 0u);
    EXPECT_EQ(bus->ListenerCount(GameEventMgr::BusKey(1003, TEventLayer::KERNEL_EVT)), 0u);
    bus->Send(TGlobalEvents::APP_ISFOCUS, TEventLayer::KERNEL_EVT);
    EXPECT_TRUE(calls.empty());
}

// Stamps each event with the time scale in force at the moment it arrives, which shows on which
// side of the change it was sent. std::to_string writes six decimals, so a scale of 1 reads
// 1.000000 and a stopped clock would read 0.000000.
struct AudioRecorder {
    std::vector<std::string> seen;
    void Pause(int, const EventParams&) { seen.push_back("pause@" + std::to_string(engine::Time::timeScale)); }
    void Live(int, const EventParams&) { seen.push_back("live@" + std::to_string(engine::Time::timeScale)); }
};

TEST(ZendriksSystemTest, PauseStopsTimeAndResumeRestoresIt) {
    engine::TestHarness h;
    AudioRecorder audio;
    auto bus = GameEventMgr::Instance();
    bus->Subscribe(TGlobalEvents::PAUSE_GAME, OnEvent(&audio, &AudioRecorder::Pause), TEventLayer::AUDIO_EVT);
    bus->Subscribe(TGlobalEvents::LIVE_GAME, OnEvent(&audio, &AudioRecorder::Live), TEventLayer::AUDIO_EVT);

    // Sets a known starting scale, because the resume is expected to bring back the value found at
    // the pause.
    engine::Time::timeScale = 1;
    ZendriksSystem::SetGamePauseActive(true);
    EXPECT_TRUE(ZendriksSystem::IsGamePause());
    EXPECT_EQ(engine::Time::timeScale, 0);
    ZendriksSystem::SetGamePauseActive(false);
    EXPECT_FALSE(ZendriksSystem::IsGamePause());
    EXPECT_EQ(engine::Time::timeScale, 1);
    // The audio hears the pause before time stops, and the resume after time runs again.
    EXPECT_EQ(audio.seen, (std::vector<std::string>{"pause@1.000000", "live@1.000000"}));
}

TEST(ZendriksSystemTest, ASecondPauseBeforeTheResumeKeepsTheFirstScale) {
    engine::TestHarness h;
    engine::Time::timeScale = 0.5f;
    ZendriksSystem::SetGamePauseActive(true);
    // The scale is already 0 here. If this call saved it again, the resume would restore 0 and the
    // game would stay frozen instead of returning to 0.5.
    ZendriksSystem::SetGamePauseActive(true);
    EXPECT_EQ(engine::Time::timeScale, 0);
    ZendriksSystem::SetGamePauseActive(false);
    EXPECT_EQ(engine::Time::timeScale, 0.5f);
}

}  // namespace
