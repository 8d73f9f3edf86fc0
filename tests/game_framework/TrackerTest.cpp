#include <filesystem>
#include <fstream>
#include <sstream>

#include "game_framework/FrameworkFixture.h"
#include "engine/core/Files.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "game/framework/AddonBroadcast.h"
#include "game/framework/QSecondConfig.h"
#include "game/framework/QTDConfig.h"
#include "game/framework/ZDAppState.h"
#include "game/framework/ZendriksSystem.h"
#include "game/framework/ZendriksTrackerMgr.h"
#include "game/framework/ZendriksTrackerSecond.h"
#include "game/framework/ZendriksTrackerTD.h"
#include "platform/analytics/DesktopSecondAnalytics.h"
#include "platform/analytics/DesktopTDAnalytics.h"
#include "platform/android/FakeUtilsPlugin.h"

namespace {

struct Probe : ZendriksTrackerTemplate {
    // Static, because RegisterAddon is given only a type and the test has no object to hand a log
    // to. Both probe types write here, which makes the order between them visible.
    static inline std::vector<std::string>* log = nullptr;
    void OnRecordEvent(const std::string& name) override { log->push_back("probe:" + name); }
    std::string GetChannelID() override { return "probe"; }
};
// Leaves GetChannelID alone, so it answers with the template's own version.
struct OtherProbe : ZendriksTrackerTemplate {
    void OnRecordEvent(const std::string& name) override { Probe::log->push_back("other:" + name); }
};

TEST(AddonBroadcastTest, RegistersEachTypeOnceAndCallsInRegistrationOrder) {
    std::vector<std::string> log;
    // Must be set before the first event: the probes write through the pointer without checking
    // it.
    Probe::log = &log;
    AddonBroadcast fanout;
    // With nothing registered, the fan-out answers with its own default.
    EXPECT_EQ(fanout.GetChannelID(), "nabrio8");
    fanout.RegisterAddon<Probe>();
    fanout.RegisterAddon<OtherProbe>();
    // A repeated type is ignored: the size stays 2 and event "e" is logged once by each type.
    fanout.RegisterAddon<Probe>();
    EXPECT_EQ(fanout.addons.size(), 2u);
    fanout.OnRecordEvent("e");
    EXPECT_EQ(log, (std::vector<std::string>{"probe:e", "other:e"}));
    // The answer now comes from Probe, the one of the two that overrides GetChannelID.
    EXPECT_EQ(fanout.GetChannelID(), "probe");
}

TEST(QConfigTest, TextWithoutBothBracesOrUnreadableJsonGivesAnEmptyConfiguration) {
    engine::TestHarness h;
    auto ok = QTDConfig::Load(R"({"AnalyticsAppID":"app","AnalyticsChannelID":"chan"})");
    EXPECT_EQ(ok.AnalyticsAppID.value_or(""), "app");
    EXPECT_TRUE(h.HasLog("Load QConfigFile... ok"));
    // The texts fail at different stages: braces missing, only the opening one present, both
    // present around text that is not JSON, and valid JSON whose value is a number where text is
    // expected.
    for (const char* text : {"", "no braces", "{ broken", "{ not json }", R"({"AnalyticsApiKey": 5})"}) {
        SCOPED_TRACE(text);
        // Without this, a "failed" line from the text before would satisfy the check.
        h.ClearLogs();
        EXPECT_FALSE(QTDConfig::Load(text).AnalyticsAppID.has_value());
        EXPECT_FALSE(QSecondConfig::Load(text).AnalyticsApiKey.has_value());
        EXPECT_TRUE(h.HasLog("Load QConfigFile... failed"));
    }
}

class TrackerTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        utils = platform::FakeUtilsPlugin::Install();
        utils->assets["TDConf.json"] = R"({"AnalyticsAppID":"app-1","AnalyticsChannelID":"chan-1"})";
    }
    std::shared_ptr<platform::FakeUtilsPlugin> utils;
};

TEST_F(TrackerTest, InitAllSystemStartsBothTrackersBehindTheFanOut) {
    auto* mgr = ZendriksTrackerMgr::Instance();
    EXPECT_EQ(mgr->GetChannelID(), "nabrio8");
    ZendriksSystem::InitAllSystem();
    // The second call must change nothing: the checks below still find one init, one register, one
    // connect and one refocus callback.
    ZendriksSystem::InitAllSystem();
    EXPECT_EQ(mgr->gameObject()->name, "ZendriksTrackerMgr");
    EXPECT_EQ(mgr->GetChannelID(), "chan-1");

    ASSERT_EQ(td->inits.size(), 1u);
    EXPECT_EQ(td->inits[0].appId, "app-1");
    EXPECT_EQ(td->inits[0].channelId, "chan-1");
    EXPECT_EQ(td->inits[0].custom, "");
    ASSERT_EQ(td->registers.size(), 1u);
    EXPECT_EQ(td->registers[0].profileId, "androidfakecrc01");
    EXPECT_EQ(td->registers[0].profile.name, "androidfakecrc01");
    EXPECT_EQ(td->registers[0].profile.type, platform::TDProfileType::Anonymous);

    // The second tracker connects with the shipped key and binds its refocus callback.
    EXPECT_EQ(second->connects, std::vector<std::string>{"desktop"});
    auto& focused = ZDAppState::Instance()->OnGameIsFocusedEvents;
    ASSERT_EQ(focused.size(), 1u);
    EXPECT_EQ(focused[0].first, "ZendriksTrackerSecond");

    mgr->GetPlugin()->OnRecordEvent("level_up");
    ASSERT_EQ(td->events.size(), 1u);
    EXPECT_EQ(td->events[0].eventId, "level_up");
    EXPECT_TRUE(td->events[0].params.empty());
    // Each entry pairs the key in use with the event name.
    EXPECT_EQ(second->events, (std::vector<std::pair<std::string, std::string>>{{"desktop", "level_up"}}));
}

TEST_F(TrackerTest, AdEventsGoToTheFirstTrackerOnly) {
    ZendriksSystem::InitAllSystem();
    // Success is not encoded alike for all ad types. Video switches the field and keeps the value
    // 1, so a failure gives {"ad_type":"video","ad_video_show_fail":1}. Inst and banner keep the
    // field and switch the value, so a failed inst gives
    // {"ad_type":"inst","ad_inst_show_success":0}.
    struct Case {
        ADAnalyticsType type;
        bool success;
        const char* adType;
        const char* field;
        int value;
    };
    const Case cases[] = {
        {ADAnalyticsType::VIDEO, true, "video", "ad_video_show_success", 1},
        {ADAnalyticsType::VIDEO, false, "video", "ad_video_show_fail", 1},
        {ADAnalyticsType::INST, true, "inst", "ad_inst_show_success", 1},
        {ADAnalyticsType::INST, false, "inst", "ad_inst_show_success", 0},
        {ADAnalyticsType::BANNER, true, "banner", "ad_banner_show_success", 1},
        {ADAnalyticsType::BANNER, false, "banner", "ad_banner_show_success", 0},
    };
    for (const auto& c : cases) {
        td->events.clear();
        ZendriksTrackerMgr::Instance()->GetPlugin()->OnRecordAdEvent(c.type, c.success);
        ASSERT_EQ(td->events.size(), 1u);
        const auto& p = td->events[0].params;
        EXPECT_EQ(td->events[0].eventId, "adevent");
        // Comparing the dumped text also fixes the order of the fields: ad_type comes first.
        EXPECT_EQ(p.dump(), std::string(R"({"ad_type":")") + c.adType + R"(",")" + c.field + "\":" + std::to_string(c.value) + "}");
    }
    td->events.clear();
    // 7 is none of the types in the table; such a value must send nothing at all.
    ZendriksTrackerMgr::Instance()->GetPlugin()->OnRecordAdEvent(static_cast<ADAnalyticsType>(7), true);
    EXPECT_TRUE(td->events.empty());
    // This list is not cleared anywhere in the test, so it covers all the ad events above.
    EXPECT_TRUE(second->events.empty());
}

TEST_F(TrackerTest, OutsideAndroidTheFirstTrackerStaysUninitialisedButPassesEventsOn) {
    // Has to come before InitAllSystem, which decides by platform whether the first tracker is
    // initialised.
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsPlayer;
    ZendriksSystem::InitAllSystem();
    EXPECT_TRUE(td->inits.empty());
    // The first tracker has no channel id to offer, so the default seen before start-up remains.
    EXPECT_EQ(ZendriksTrackerMgr::Instance()->GetChannelID(), "nabrio8");
    ZendriksTrackerMgr::Instance()->GetPlugin()->OnRecordAdEvent(ADAnalyticsType::VIDEO, true);
    EXPECT_EQ(td->events.size(), 1u);
    EXPECT_EQ(second->connects.size(), 1u);  // the second tracker starts on every platform
}

TEST_F(TrackerTest, MissingConfigurationsStartWithEmptyIds) {
    // Takes away the TDConf.json that SetUp stored. The second configuration is found through a
    // setting instead, so that is pointed at a resource that does not exist.
    utils->assets.clear();
    engine::Settings::Get().Set("analytics.secondConfigResource", "AndroidConfig/NoSuchResource");
    ZendriksSystem::InitAllSystem();
    ASSERT_EQ(td->inits.size(), 1u);
    EXPECT_EQ(td->inits[0].appId, "");
    // Start-up did run here, so the empty id of the missing configuration is given and not the
    // default "nabrio8".
    EXPECT_EQ(ZendriksTrackerMgr::Instance()->GetChannelID(), "");
    EXPECT_EQ(second->connects, std::vector<std::string>{""});
    EXPECT_TRUE(h.HasLog("Load QConfigFile... failed"));
}

// Expects one JSON document on each line; a malformed line throws and fails the test. A file that
// cannot be opened gives an empty list, which the callers' size checks catch.
std::vector<engine::Json> ReadLines(const std::string& path) {
    std::vector<engine::Json> out;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) out.push_back(engine::Json::parse(line));
    return out;
}

TEST(DesktopAnalyticsTest, TheStandInsWriteWhatTheyAreSentAsJsonLines) {
    engine::TestHarness h;
    engine::SceneManager::RegisterScene("FrameworkEmpty", [] {});
    h.Boot("FrameworkEmpty");
    platform::TDAnalyticsSdk::OnEvent("before-init");  // dropped, as the real SDK would
    ZendriksSystem::InitAllSystem();
    ZendriksTrackerMgr::Instance()->GetPlugin()->OnRecordAdEvent(ADAnalyticsType::INST, true);
    ZendriksTrackerMgr::Instance()->GetPlugin()->OnRecordEvent("named");

    auto first = ReadLines(engine::Files::PersistentPath(platform::DesktopTDAnalytics::kLogFile));
    // Init, register and the two events; the event sent before init has left no line.
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0]["call"], "init");
    EXPECT_EQ(first[0]["appId"], "QUIBBLEPOT-DESKTOP");
    EXPECT_EQ(first[1]["call"], "register");
    EXPECT_EQ(first[1]["type"], "anonymous");
    // A search limited to position 0 can match only there, so this tests for the prefix "android".
    EXPECT_EQ(first[1]["name"].get<std::string>().rfind("android", 0), 0u);
    EXPECT_EQ(first[2]["eventId"], "adevent");
    EXPECT_EQ(first[2]["params"].dump(), R"({"ad_type":"inst","ad_inst_show_success":1})");
    EXPECT_EQ(first[3]["eventId"], "named");

    auto secondLog = ReadLines(engine::Files::PersistentPath(platform::DesktopSecondAnalytics::kLogFile));
    // The lines are the connect at start-up, the connect before "named" and the event itself; the
    // ad event adds none.
    ASSERT_EQ(secondLog.size(), 3u);  // connected at start-up and again before each event
    EXPECT_EQ(secondLog[0]["call"], "connect");
    EXPECT_EQ(secondLog[0]["apiKey"], "***(7)");  // never the key itself
    EXPECT_EQ(secondLog[2]["eventName"], "named");
}

}  // namespace
