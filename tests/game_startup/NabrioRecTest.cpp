/*
 * Boots the start-up component against fake plug-ins, steps the clock and checks the calls,
 * counters, log lines and store file that result. The fakes, scene switches and settings must be
 * in place before the boot, because the component reads them as it wakes. A test that needs
 * several starts makes its own harness for each one and installs new fakes, so the fixture's
 * pointers follow the current run. Reading the saved count resets the engine, so that check comes
 * last.
 */
#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/ZDAppState.h"
#include "game/kit/core/AntiAddictionKit.h"
#include "game_startup/StartupFixture.h"

using namespace startuptest;

namespace {

TEST_F(StartupTest, TheStartCountAsksForTheRatingAtTheSixthAndSeventhStart) {
    struct Case {
        int stored;
        int after;
        bool prompt;
    };
    // Stored 5 becomes 6 and stored 6 becomes 7, the two results that prompt; 4 and 7 check the
    // starts on either side. 100 stays at 100, so the count has stopped growing there. -1 skips
    // the store file, and a first start gives 1.
    const Case cases[] = {{4, 5, false}, {5, 6, true}, {6, 7, true}, {7, 8, false}, {100, 100, false}, {-1, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        engine::TestHarness run;
        // Points rate at a new fake, so Prompts() counts this case alone and not the prompts of
        // earlier rows.
        InstallFakes();
        if (c.stored >= 0) StoreStartTimes(c.stored);
        run.Boot("StartupScene");
        // The rating routine starts with the delayed step at 6 s and counts 2 s later.
        run.StepSeconds(7.9);
        // At 7.9 s the count is not due yet; the next 0.2 s cross the 8 s mark (6 + 2), which pins
        // the moment from both sides.
        EXPECT_EQ(Prompts(), 0);
        EXPECT_EQ(NabrioRec::app_start_times, 0);
        run.StepSeconds(0.2);
        EXPECT_EQ(Prompts(), c.prompt ? 1 : 0);
        EXPECT_EQ(NabrioRec::app_start_times, c.after);
        EXPECT_TRUE(run.HasLog("app start times" + std::to_string(c.after)));
        EXPECT_EQ(SavedStartTimes(run.dataDir()), c.after);
    }
}

TEST_F(StartupTest, WithoutANetworkTheStartCountStaysAndNothingIsSaved) {
    // Set before the boot. The 12 s below go well past the 8 s mark, so a count of 0 means it was
    // skipped and not merely late.
    engine::Settings::Get().internetReachability = engine::NetworkReachability::NotReachable;
    h.Boot("StartupScene");
    h.StepSeconds(12);
    EXPECT_EQ(Prompts(), 0);
    EXPECT_EQ(NabrioRec::app_start_times, 0);
    EXPECT_FALSE(std::filesystem::exists(XPlayerPrefs::GetSavePath()));
}

TEST_F(StartupTest, WakingUpBringsTheServicesUpInOrder) {
    // Each plug-in call notes what the steps before it have done.
    std::vector<std::string> seen;
    // The handler has to return the plug-in object, as the caller makes its later rating calls on
    // what it gets here.
    rate->staticHandlers["with"] = [&](const platform::JavaArgs&) {
        seen.push_back("rate after " + std::to_string(td->inits.size()) + " tracker init, " +
                       std::to_string(ads->CountOf("initialize")) + " ad init");
        return platform::JavaValue(rate->Instance());
    };
    ads->instanceHandlers["initialize"] = [&](const platform::JavaArgs&) {
        const auto& focused = ZDAppState::Instance()->OnGameIsFocusedEvents;
        bool bound = std::any_of(focused.begin(), focused.end(), [](auto& e) { return e.first == "NabrioRec->OnGameRefocused"; });
        seen.push_back(std::string("ads after ") + (bound ? "the refocus binding" : "nothing"));
        return platform::JavaValue();
    };
    h.Boot("StartupScene");
    // Comparing the whole list proves the order (tracker, rating, refocus binding, ads) and also
    // that each of the two recorded calls came exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{"rate after 1 tracker init, 0 ad init", "ads after the refocus binding"}));
    EXPECT_TRUE(GameAdManager::Instance()->isInit);

    // It survives scene loads, and its refocus callback counts the returns.
    NabrioRec* rec = NabrioRec::Instance();
    ASSERT_NE(rec, nullptr);
    // This scene builds no objects, so an instance found after the load can only be the one that
    // was carried over.
    h.LoadScene("StartupOther");
    h.Step(2);
    ASSERT_EQ(NabrioRec::Instance(), rec);
    for (int i = 0; i < 2; ++i) {
        h.SendToBackground();
        h.Step();
        h.BringToForeground();
        h.Step();
    }
    EXPECT_EQ(rec->count, 2);
    EXPECT_TRUE(rec->isShownAd);
}

TEST_F(StartupTest, ASecondCopyDestroysItselfAndRunsNothing) {
    h.Boot("StartupScene");
    NabrioRec* first = NabrioRec::Instance();
    ASSERT_NE(first, nullptr);
    // The first scene loaded again, as the title is after the ending.
    h.LoadScene("StartupScene");
    h.Step(2);
    auto recs = engine::FindObjectsOfType<NabrioRec>(true);
    // Stops the test before recs[0] is read from an empty list.
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0], first);
    EXPECT_EQ(td->inits.size(), 1u);
    h.StepSeconds(9);
    // 9 s is past the counting time; a duplicate that had run its own routine could have raised
    // this above 1.
    EXPECT_EQ(NabrioRec::app_start_times, 1);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);

    // Two copies in one scene: one runs.
    engine::TestHarness run;
    InstallFakes();
    // The scene builder reads this while booting, so it must be set first. The fixture's
    // constructor puts it back to 1 for the next test.
    SceneSetup::copies = 2;
    run.Boot("StartupScene");
    run.Step();
    EXPECT_EQ(engine::FindObjectsOfType<NabrioRec>(true).size(), 1u);
    EXPECT_EQ(td->inits.size(), 1u);
}

TEST_F(StartupTest, InstanceWithoutAComponentLogsAndGivesNone) {
    // The scene is empty, so the lookup has nothing to find: it logs an error and returns null,
    // which callers have to expect.
    h.Boot("StartupOther");
    EXPECT_EQ(NabrioRec::Instance(), nullptr);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "NabrioRecis nothing"));
}

TEST_F(StartupTest, TheLogSwitchSilencesTheLogAfterTheWakeUp) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on ? "on" : "off");
        engine::TestHarness run;
        InstallFakes();
        SceneSetup::logOn = on;
        run.Boot("StartupScene");
        EXPECT_EQ(engine::Log::IsEnabled(), on);
        // Taken after the boot, since lines logged before the switch takes effect may remain. With
        // the log off, the 9 s that follow must add none, although the count at 8 s would normally
        // log one.
        size_t before = run.logs().size();
        run.StepSeconds(9);
        EXPECT_EQ(run.HasLog("app start times1"), on);
        if (!on) {
            EXPECT_EQ(run.logs().size(), before);
        }
    }
}

TEST_F(StartupTest, AQuitPluginThatFailsEndsInAnEngineQuit) {
    h.Boot("StartupScene");
    NabrioRec* rec = NabrioRec::Instance();
    ASSERT_NE(rec, nullptr);
    rec->onQuitGameProcess();
    // While the plug-in works, quitting is left to it and the engine gets no request. Once it
    // fails, the same call logs an error and falls back to the engine's own quit.
    EXPECT_EQ(utils->CountOf("execApplicationQuit"), 1);
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 0);

    utils->failAll = true;
    rec->onQuitGameProcess();
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "quit plug-in failed"));
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST_F(StartupTest, ARegionPluginThatFailsLeavesTheKitOffAndTheGameGoesOn) {
    KitOn();
    region->failAll = true;
    h.Boot("StartupScene");
    h.StepSeconds(6.1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "anti-addiction kit cannot start"));
    EXPECT_FALSE(aak::AntiAddictionKit::isinitialized);
    h.StepSeconds(5);
    // 11.1 s have passed, beyond the usual 8 s. With the kit switched on but not started, the
    // rating routine does not count, yet the component stays alive.
    EXPECT_EQ(NabrioRec::app_start_times, 0);
    EXPECT_EQ(Prompts(), 0);
    ASSERT_NE(NabrioRec::Instance(), nullptr);
    h.LoadScene("StartupOther");
    h.Step(3);
    // Exactly one error: neither the later frames nor the scene change repeat the failed start.
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1);
}

// Unlike a kit that is on and fails to start, a configuration that cannot be parsed acts as if the
// kit were off, so the start is still counted at 8 s.
TEST_F(StartupTest, AnUnreadableConfigurationLeavesTheKitOff) {
    utils->assets["GameConf.json"] = "{ not json";
    h.Boot("StartupScene");
    h.StepSeconds(8.1);
    EXPECT_FALSE(aak::AntiAddictionKit::isinitialized);
    EXPECT_EQ(NabrioRec::app_start_times, 1);
}

}  // namespace
