/*
 * Drives the ad facade, mostly through a recording fake of the plug-in, and checks which callback
 * runs, how often, and which analytics event is recorded. A typical test asks for an ad, feeds in
 * the plug-in's answer with FakeAdPlugin::Reply and steps the harness before it looks at the
 * result. Other tests put a scripted component in the plug-in's place, switch to the editor stub,
 * or write an ad config to see which plug-in serves each format.
 */
#include <filesystem>
#include <fstream>

#include "game_framework/FrameworkFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/framework/GameAdManager.h"
#include "game/framework/ZDADSDK.h"
#include "game/framework/ZendriksAdMgr.h"
#include "game/framework/ZendriksAdPCStub.h"
#include "game/framework/ZendriksZDADSDKAndroid.h"
#include "platform/android/JavaObject.h"

namespace {

using platform::FakeAdPlugin;

// The Android plug-in with a video readiness the test sets, counting ad requests.
class ScriptedAndroidPlugin : public ZendriksZDADSDKAndroid {
public:
    bool videoReady = true;
    int rewardRequests = 0;
    int interstitialRequests = 0;
    bool IsVideoAdAvaliable() override { return videoReady; }
    // Only counts and does not call the base class, so a request made here goes no further than
    // this component.
    void RequestReward() override { ++rewardRequests; }
    void RequestInterstitial() override { ++interstitialRequests; }
};

class GameAdManagerTest : public FrameworkFixture {
protected:
    // The base set-up boots the scene, then the fake is installed before a test can use the
    // facade, so even the first ad call is recorded.
    void SetUp() override {
        FrameworkFixture::SetUp();
        ads = FakeAdPlugin::Install();
    }
    GameAdManager* Facade() { return GameAdManager::Instance(); }
    // Each success stores the event count of that moment. A result of {1} therefore proves two
    // things: the success ran once, and one event had already been recorded when it ran.
    void ShowVideo() {
        Facade()->ShowVideo([this] { successes.push_back(td->events.size()); }, [this] { ++failures; });
    }
    // Looks at the latest event only. A missing field reads as -1 and so fails for the value 1
    // used here, and the size check rejects an event with additional parameters.
    bool LastEventIs(const char* type, const char* field, int value) const {
        if (td->events.empty()) return false;
        auto& e = td->events.back();
        return e.eventId == "adevent" && e.params.value("ad_type", "") == type && e.params.value(field, -1) == value &&
               e.params.size() == 2;
    }

    std::shared_ptr<FakeAdPlugin> ads;
    std::vector<size_t> successes;  // the number of analytics events when each success ran
    int failures = 0;
};

TEST_F(GameAdManagerTest, InitRequestsAdsOnceAndSetsTheBannerLayoutFirst) {
    Facade()->Init();
    Facade()->Init();
    EXPECT_EQ(ads->CountOf("initialize"), 1);
    auto layout = ads->CallsOf("setBannerLayoutGravity");
    ASSERT_EQ(layout.size(), 2u);  // each RequestAds sets the layout
    EXPECT_EQ(std::get<int32_t>(layout[0].args.at(0)), 80);
    EXPECT_EQ(ZendriksAdMgr::Instance()->gameObject()->name, "ZendriksAdMgr");
    EXPECT_TRUE(h.HasLog("GameAdManager RequestAds"));
}

TEST_F(GameAdManagerTest, AClosedVideoIsRecordedOnceThenRewardedOnce) {
    Facade()->Init();
    ShowVideo();
    EXPECT_EQ(ads->CountOf("showVideoAd"), 1);
    EXPECT_TRUE(successes.empty());

    FakeAdPlugin::Reply("onADCompleteCallback");
    FakeAdPlugin::Reply("onADCloseCallback");
    h.Step();
    ASSERT_EQ(successes, std::vector<size_t>{1});  // one event, recorded before the reward
    EXPECT_TRUE(LastEventIs("video", "ad_video_show_success", 1));

    // A repeated close or a late failure changes nothing.
    FakeAdPlugin::Reply("onADCloseCallback");
    FakeAdPlugin::Reply("onShowFailedCallback");
    h.Step();
    EXPECT_EQ(successes.size(), 1u);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(td->events.size(), 1u);
    // This line shows that the late failure did arrive and found its callback already used up.
    EXPECT_TRUE(h.HasLog("onShowFailedCallback - failAction is null"));
}

TEST_F(GameAdManagerTest, AVideoThatCannotBeShownFailsOnceAndRecordsNothing) {
    // There is no Init before this call: a video can be asked for without it, while
    // ShowInterstitial returns early until Init has run.
    ShowVideo();
    FakeAdPlugin::Reply("onShowFailedCallback");
    h.Step();
    EXPECT_EQ(failures, 1);
    // The first failure has used up both callbacks, so neither a late close nor a second failure
    // may change the counts.
    FakeAdPlugin::Reply("onADCloseCallback");
    FakeAdPlugin::Reply("onShowFailedCallback");
    h.Step();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(successes.empty());
    EXPECT_TRUE(td->events.empty());
}

// A show asked for while a video is on screen is refused with its own failure; the video on
// screen keeps its callbacks, so watching it still pays exactly once.
TEST_F(GameAdManagerTest, AShowRefusedWhileAVideoIsOnScreenLeavesThatVideosReward) {
    Facade()->Init();
    ShowVideo();
    FakeAdPlugin::Reply("onShowSuccessCallback");
    h.Step();
    // The second request gets counters of its own, so a callback delivered to the wrong request
    // would show.
    int secondSuccesses = 0, secondFailures = 0;
    Facade()->ShowVideo([&] { ++secondSuccesses; }, [&] { ++secondFailures; });
    h.Step();
    EXPECT_EQ(secondFailures, 1);
    EXPECT_EQ(failures, 0);
    // The count stays at one because the second show is refused before it reaches the plug-in.
    EXPECT_EQ(ads->CountOf("showVideoAd"), 1);

    FakeAdPlugin::Reply("onADCompleteCallback");
    FakeAdPlugin::Reply("onADCloseCallback");
    h.Step();
    EXPECT_EQ(successes, std::vector<size_t>{1});
    EXPECT_EQ(secondSuccesses, 0);
    EXPECT_EQ(secondFailures, 1);
    EXPECT_EQ(td->events.size(), 1u);

    // Once the video is closed, the next show goes to the plug-in again.
    ShowVideo();
    EXPECT_EQ(ads->CountOf("showVideoAd"), 2);
}

TEST_F(GameAdManagerTest, NoVideoReadyRequestsOneAndFailsBeforeReturning) {
    // The scripted component goes onto the manager's own object before a plug-in is first needed.
    // The request count below confirms that the manager uses it.
    auto* plugin = ZendriksAdMgr::Instance()->gameObject()->AddComponent<ScriptedAndroidPlugin>();
    plugin->videoReady = false;
    EXPECT_FALSE(Facade()->IsVideoAdAvaliable());
    ShowVideo();
    // Checked before any step, because this failure is reported inside ShowVideo and not through a
    // plug-in reply.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(plugin->rewardRequests, 1);
    EXPECT_EQ(ads->CountOf("showVideoAd"), 0);
    h.Step();
    EXPECT_TRUE(successes.empty());
}

TEST_F(GameAdManagerTest, TheEditorStubSucceedsInsideTheCall) {
    // The platform is switched before the facade is first used, so Init already reaches the stub,
    // as the warning shows.
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsEditor;
    Facade()->Init();
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "[ZendriksAdPCStub::Init] Init ZendriksAdPCStub"));
    ShowVideo();
    // No step is needed: the stub succeeds before ShowVideo returns, and the event is still
    // recorded ahead of the reward.
    EXPECT_EQ(successes, std::vector<size_t>{1});
    EXPECT_TRUE(LastEventIs("video", "ad_video_show_success", 1));
    EXPECT_EQ(ads->CountOf("showVideoAd"), 0);
}

TEST_F(GameAdManagerTest, InterstitialNeedsInitRecordsAClosedOneAndRequestsAgainOnFailure) {
    Facade()->ShowInterstitial();
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Info, "GameAdManager is not init, return"));
    EXPECT_EQ(ads->CountOf("showInterstitialAd"), 0);

    auto* plugin = ZendriksAdMgr::Instance()->gameObject()->AddComponent<ScriptedAndroidPlugin>();
    Facade()->Init();
    // Init may request interstitials itself, so the later check compares with this baseline
    // instead of zero.
    int requestsAfterInit = plugin->interstitialRequests;
    Facade()->ShowInterstitial();
    // For an interstitial a close is enough to record the event; no complete reply comes first.
    FakeAdPlugin::Reply("onADCloseCallback");
    h.Step();
    EXPECT_EQ(td->events.size(), 1u);
    EXPECT_TRUE(LastEventIs("inst", "ad_inst_show_success", 1));

    Facade()->ShowInterstitial();
    FakeAdPlugin::Reply("onShowFailedCallback");
    h.Step();
    // The failed show adds no event, only one more request for the next interstitial.
    EXPECT_EQ(td->events.size(), 1u);
    EXPECT_EQ(plugin->interstitialRequests, requestsAfterInit + 1);
}

TEST_F(GameAdManagerTest, ABridgeThatFailsCountsAsAnAdThatCannotBeShown) {
    // With the bridge failing, the test sends no reply, so ShowVideo itself has to report the
    // failure before it returns.
    ads->failAll = true;
    ShowVideo();
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "ZDADSDK: showVideoAd failed"));
}

TEST_F(GameAdManagerTest, HideBannerForSecondsHidesFromTheNextFrameForSixSeconds) {
    // An argument of 5 gives a pause of about 6 seconds. The first step hides the banner, 5.9
    // seconds later it is still hidden, and at 5.9 + 0.2 = 6.1 seconds it has been shown again.
    Facade()->HideBannerForSeconds(5);
    EXPECT_EQ(ads->CountOf("hideBannerAd"), 0);
    h.Step();
    EXPECT_EQ(ads->CountOf("hideBannerAd"), 1);
    h.StepSeconds(5.9);
    EXPECT_EQ(ads->CountOf("showBannerAd"), 0);
    h.StepSeconds(0.2);
    EXPECT_EQ(ads->CountOf("showBannerAd"), 1);
}

TEST_F(GameAdManagerTest, InterstitialIntervalGate) {
    // The gate is shut at the start and still shut after 60 stepped seconds; one more second opens
    // it. After that, another 30 seconds are too few for a second pass.
    EXPECT_FALSE(Facade()->CheckInterstitialTime());
    h.StepSeconds(60);
    EXPECT_FALSE(Facade()->CheckInterstitialTime());
    h.StepSeconds(1);
    EXPECT_TRUE(Facade()->CheckInterstitialTime());
    h.StepSeconds(30);
    EXPECT_FALSE(Facade()->CheckInterstitialTime());
    EXPECT_EQ(GameAdManager::InstCounter(), 5);
}

TEST_F(GameAdManagerTest, ReportCustomEventPassesTheMapAsCompactJson) {
    Facade()->ReportCustomEvent("evt", {{"a", "1"}, {"b", "two"}});
    auto calls = ads->CallsOf("reportCustomEvent");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), "evt");
    // Map values stay strings, so the 1 keeps its quotes, and no spaces are written between the
    // parts.
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(1)), R"({"a":"1","b":"two"})");
}

class AdConfigTest : public FrameworkFixture {
protected:
    // Points the asset path at a folder inside the test's own data. It has to run before the
    // manager is first used, so that the manager finds this config. When config is empty the
    // folder is made without the file, which gives the missing-asset case.
    void UseAssets(const std::string& config) {
        std::string dir = h.dataDir() + "/assets";
        std::filesystem::create_directories(dir + "/Resources");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anything reads it.
        if (!config.empty()) std::ofstream(dir + "/Resources/ZDAdConfigData.json") << config;
        engine::Settings::Get().assetsPath = dir;
    }
};

TEST_F(AdConfigTest, EachFormatFollowsItsAndroidPlatformField) {
    // Banner and interstitial have 1 and get the Android plug-in; video has 0 and gets the stub.
    UseAssets(R"({"AndroidBannerPlatform":1,"AndroidInstPlatform":1,"AndroidVideoPlatform":0})");
    auto* mgr = ZendriksAdMgr::Instance();
    EXPECT_NE(dynamic_cast<ZendriksAdPCStub*>(mgr->GetRewardPlugin()), nullptr);
    EXPECT_NE(dynamic_cast<ZendriksZDADSDKAndroid*>(mgr->GetBannerPlugin()), nullptr);
    EXPECT_NE(dynamic_cast<ZendriksZDADSDKAndroid*>(mgr->GetInstPlugin()), nullptr);
    EXPECT_EQ(mgr->GetInstPlugin(), mgr->GetBannerPlugin());  // one component per plug-in type
}

TEST_F(AdConfigTest, WithoutTheAssetEveryFormatUsesTheStub) {
    UseAssets("");
    auto* mgr = ZendriksAdMgr::Instance();
    EXPECT_NE(dynamic_cast<ZendriksAdPCStub*>(mgr->GetRewardPlugin()), nullptr);
    EXPECT_NE(dynamic_cast<ZendriksAdPCStub*>(mgr->GetBannerPlugin()), nullptr);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "Ad config ScriptableZDADConfig not found"));
}

TEST_F(AdConfigTest, TheShippedAssetServesEveryFormatFromAndroidWithItsIdMap) {
    // UseAssets is not called here, so the config comes from the default asset path.
    auto* config = ZendriksAdMgr::GetConfig();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->AndroidVideoPlatform, E_AndroidAdPlatform::ZDADSDK);
    EXPECT_EQ(config->GetAdConfigureID("VIDEO").value_or(""), "desktop-video");
    EXPECT_FALSE(config->GetAdConfigureID("nothing").has_value());
}

TEST_F(FrameworkFixture, TheDesktopAdPluginClosesEachAdInTheNextFrame) {
    int rewarded = 0;
    GameAdManager::Instance()->Init();
    GameAdManager::Instance()->ShowVideo([&] { ++rewarded; }, [] {});
    EXPECT_EQ(rewarded, 0);
    h.Step();
    EXPECT_EQ(rewarded, 1);
    GameAdManager::Instance()->ShowInterstitial();
    h.Step();
    // Event 0 belongs to the video and event 1 to the interstitial. The assertion stops the test
    // before a short list is indexed.
    ASSERT_EQ(td->events.size(), 2u);
    EXPECT_EQ(td->events[1].params.value("ad_type", ""), "inst");
}

TEST_F(FrameworkFixture, OnlyOneAdReceiverSurvives) {
    ZDADSDK* first = ZDADSDK::Instance();
    EXPECT_EQ(first->gameObject()->name, "ZDADSDK");
    EXPECT_TRUE(ZDADSDK::Initialized());
    // The second receiver marks its own object for destruction as soon as it is added. The object
    // still exists until the step, so the receivers are counted after it.
    auto* copy = engine::GameObject::Create("ZDADSDK")->AddComponent<ZDADSDK>();
    EXPECT_TRUE(copy->gameObject()->IsDestroying());
    h.Step();
    EXPECT_EQ(ZDADSDK::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<ZDADSDK>().size(), 1u);
}

}  // namespace
