/*
 * Exercises the utility layer between the game and its platform plug-ins: configuration reading,
 * device queries, sharing, alerts, hashing, JSON helpers and the rating prompt. Tests on the
 * fixture install a fake plug-in whose assets, failures and recorded calls they control, then
 * compare return values, arguments and logs. The desktop test installs no fake and checks the
 * answers of the desktop implementation. Platform, language and page addresses come from the
 * shared engine settings, which a test changes before the call that reads them.
 */
#include <filesystem>
#include <fstream>

#include "game_framework/FrameworkFixture.h"
#include "engine/core/Application.h"
#include "engine/core/PlayerPrefs.h"
#include "engine/core/Settings.h"
#include "game/framework/FrameworkUtils.h"
#include "game/framework/GameConsts.h"
#include "game/framework/ZDCoreUtils.h"
#include "game/framework/ZendriksAppRate.h"
#include "platform/android/DesktopUtilsPlugin.h"
#include "platform/android/FakeUtilsPlugin.h"
#include "platform/android/JavaException.h"
#include "platform/rating/FakeRatePlugin.h"

namespace {

using platform::FakeUtilsPlugin;

// Installs the fake after the base setup and keeps a handle to it, so a test can supply asset
// texts, switch on failures and read back the recorded calls.
class ZDCoreUtilsTest : public FrameworkFixture {
protected:
    void SetUp() override {
        FrameworkFixture::SetUp();
        utils = FakeUtilsPlugin::Install();
    }
    std::shared_ptr<FakeUtilsPlugin> utils;
};

TEST_F(ZDCoreUtilsTest, GameConfMissingPartialOrBrokenGivesItsDefaults) {
    // One configuration text with the three flags expected from it. ShowNabrioAd has no column
    // because none of the texts sets it, so its default of true must hold throughout.
    struct Case {
        const char* what;
        const char* text;  // null: no file
        bool enableFcm, isCn, showContact;
    };
    // A text that cannot be read in full is dropped as a whole. In the last case IsCn is validly
    // false, yet true is expected, because the wrong type of EnableFcm sends the entire
    // configuration back to its defaults. A partial text is different: absent fields keep their
    // defaults and the given one counts.
    const Case cases[] = {
        {"missing", nullptr, false, true, true},
        {"empty", "", false, true, true},
        {"partial", R"({"EnableFcm": true})", true, true, true},
        {"with a byte-order mark", "\xEF\xBB\xBF{\"IsCn\": false, \"ShowContact\": false}", false, false, false},
        {"broken", R"({"EnableFcm": tru)", false, true, true},
        {"not an object", "[true]", false, true, true},
        {"a wrong type", R"({"EnableFcm": "yes", "IsCn": false})", false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the text of the previous case; otherwise the case without a file would read a
        // leftover one.
        utils->assets.clear();
        if (c.text) utils->assets["GameConf.json"] = c.text;
        auto conf = ZDCoreUtils::GetGameConf();
        EXPECT_EQ(conf.EnableFcm, c.enableFcm);
        EXPECT_EQ(conf.IsCn, c.isCn);
        EXPECT_EQ(conf.ShowContact, c.showContact);
        EXPECT_TRUE(conf.ShowNabrioAd);
    }
}

TEST_F(ZDCoreUtilsTest, QueriesFallBackWhenThePlugInFailsAndCommandsThrow) {
    // From here the plug-in calls fail. Queries must answer with a fixed fallback ("" or "unknown"
    // or false) and the alert must swallow the failure, while broadcast, share and quit pass the
    // exception on, so their callers have to expect it.
    utils->failAll = true;
    EXPECT_EQ(ZDCoreUtils::ReadTextFileFromAssets("GameConf.json"), "");
    EXPECT_EQ(ZDCoreUtils::GetDeviceCRC(), "unknown");
    EXPECT_EQ(ZDCoreUtils::GetAppName(), "unknown");
    EXPECT_EQ(ZDCoreUtils::GetAppVersion(), "unknown");
    EXPECT_FALSE(ZDCoreUtils::IsDebugVersion());
    EXPECT_EQ(ZDCoreUtils::EncodeBase64("x"), "");
    EXPECT_NO_THROW(ZDCoreUtils::ShowAlertDialog("t", "d"));
    EXPECT_THROW(ZDCoreUtils::BroadcastCommand(GameConsts::OpenCadpa, ""), platform::JavaException);
    EXPECT_THROW(ZDCoreUtils::SocialShare("", "d", "u", "p"), platform::JavaException);
    EXPECT_THROW(ZDCoreUtils::ExecApplicationQuit(), platform::JavaException);
}

TEST_F(ZDCoreUtilsTest, CallsCarryTheActivityAndTheirArguments) {
    ZDCoreUtils::UnlockAchievement("ach-1");
    ZDCoreUtils::ShowAchievement();
    auto commands = utils->CallsOf("broadcastCommand");
    ASSERT_EQ(commands.size(), 2u);
    // Argument 0 is a Java object, argument 1 the command number and argument 2 its text. The
    // typed std::get calls would throw if a number were passed as another type.
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<platform::JavaObject>>(commands[0].args.at(0)));
    EXPECT_EQ(std::get<int32_t>(commands[0].args.at(1)), 1003);
    EXPECT_EQ(std::get<std::string>(commands[0].args.at(2)), "ach-1");
    EXPECT_EQ(std::get<int32_t>(commands[1].args.at(1)), 1004);
    EXPECT_TRUE(h.HasLog("UnlockAchievement: ach-1"));

    ZDCoreUtils::SocialShare("", "desc", "http://u", "/img.jpg");
    ZDCoreUtils::SocialShare("Title", "desc", "http://u", "/img.jpg");
    auto shares = utils->CallsOf("openShareDialog");
    ASSERT_EQ(shares.size(), 2u);
    // With an empty title the text is just description, blank and address. With a title, a
    // bracketed line and a line break come before it, and the picture path stays a separate
    // argument.
    EXPECT_EQ(std::get<std::string>(shares[0].args.at(1)), "desc http://u");
    EXPECT_EQ(std::get<std::string>(shares[1].args.at(1)), "【Title】\ndesc http://u");
    EXPECT_EQ(std::get<std::string>(shares[1].args.at(2)), "/img.jpg");

    EXPECT_EQ(ZDCoreUtils::GetDeviceCRC(), "fakecrc01");
}

TEST_F(ZDCoreUtilsTest, AlertInTheEditorOnlyLogs) {
    // The fake is still installed, so a count of 0 below shows that the editor branch never
    // reached the plug-in.
    engine::Settings::Get().platform = engine::RuntimePlatform::OSXEditor;
    ZDCoreUtils::ShowAlertDialog("Title", "body");
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "[Title]body"));
    EXPECT_EQ(utils->CountOf("showAlertDialog"), 0);
}

TEST(ZDCoreUtilsPureTest, Md5LanguageAndPrivacyPage) {
    engine::TestHarness h;
    // The hash is written as 32 lowercase hexadecimal digits, and an empty text has a regular
    // hash, not an empty result.
    EXPECT_EQ(ZDCoreUtils::GetMD5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(ZDCoreUtils::GetMD5Hash(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_FALSE(ZDCoreUtils::isChineseUser());
    engine::Settings::Get().systemLanguage = engine::SystemLanguage::ChineseSimplified;
    EXPECT_TRUE(ZDCoreUtils::isChineseUser());

    // Needed before the page is asked for, because the choice of page depends on IsCn in
    // GameConf.json, which is read through the plug-in.
    auto utils = FakeUtilsPlugin::Install();
    std::string publisher = GameConsts::GAME_PP_URL();  // no GameConf.json: IsCn
    utils->assets["GameConf.json"] = R"({"IsCn": false})";
    std::string developer = GameConsts::GAME_PP_URL();
    EXPECT_NE(publisher, developer);
    // An address in the settings takes the place of the built-in one. The assets are cleared as
    // well, so that IsCn falls back to true and the publisher's page is chosen again.
    engine::Settings::Get().Set("url.privacyPublisher", "https://pp.example/");
    utils->assets.clear();
    EXPECT_EQ(GameConsts::GAME_PP_URL(), "https://pp.example/");
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsPlayer;
    EXPECT_EQ(GameConsts::GAME_PP_URL(), GameConsts::GAME_INFO_URL());  // both the publisher's home page
}

TEST(DesktopUtilsPluginTest, ReadsOnlyInsideThePackageAndKnowsThisMachine) {
    engine::TestHarness h;
    EXPECT_FALSE(ZDCoreUtils::GetGameConf().EnableFcm);  // the shipped configuration: the kit is off
    EXPECT_NE(ZDCoreUtils::ReadTextFileFromAssets("TDConf.json").find("AnalyticsAppID"), std::string::npos);
    // These names must give an empty text: one that climbs with ".." although it names a
    // configuration file, an absolute path, a climb hidden in the middle, an empty name and a file
    // that does not exist. The caller cannot tell a refused name from a missing file.
    for (const char* name : {"../package/GameConf.json", "/etc/passwd", "a/../../x", "", "nothing.json"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ZDCoreUtils::ReadTextFileFromAssets(name), "");
    }
    std::string crc = ZDCoreUtils::GetDeviceCRC();
    EXPECT_EQ(crc.size(), 16u);
    EXPECT_EQ(platform::DesktopUtilsPlugin::DeviceChecksum(), crc);
    // The two characters are six bytes in UTF-8, so the round trip shows that bytes, not
    // characters, are encoded. Below, the two bytes of "ab" need one padding sign, and a text that
    // is not Base64 decodes to "".
    EXPECT_EQ(ZDCoreUtils::DecodeBase64(ZDCoreUtils::EncodeBase64("魔王")), "魔王");
    EXPECT_EQ(ZDCoreUtils::EncodeBase64("ab"), "YWI=");
    EXPECT_EQ(ZDCoreUtils::DecodeBase64("not base64!"), "");
    ZDCoreUtils::BroadcastCommand(GameConsts::OpenCadpa, "");
    EXPECT_TRUE(h.HasLog("broadcastCommand 1001"));
    EXPECT_FALSE(ZDCoreUtils::JoinQQGroup());
    // On the desktop this raises the quit request, which can be read back, and the test goes on
    // running.
    ZDCoreUtils::ExecApplicationQuit();
    EXPECT_TRUE(engine::Application::QuitRequested());
}

TEST(FrameworkUtilsTest, JsonHelpersAndTheStoredPlayerId) {
    engine::TestHarness h;
    // Byte-order marks are stripped at both ends of the text, not just at the front.
    auto conf = FrameworkUtils::JsonDeserialize<ZDCoreUtils::GameConf>("\xEF\xBB\xBF{\"IsCn\":false}\xEF\xBB\xBF");
    ASSERT_TRUE(conf.has_value());
    EXPECT_FALSE(conf->IsCn);
    // Three outcomes must stay apart: the JSON word null gives no value, a broken text throws, and
    // the Base64 variant gives no value where the encoding itself is invalid.
    EXPECT_FALSE(FrameworkUtils::JsonDeserialize<ZDCoreUtils::GameConf>("null").has_value());
    EXPECT_ANY_THROW(FrameworkUtils::JsonDeserialize<ZDCoreUtils::GameConf>("{"));
    std::string b64 = FrameworkUtils::JsonSerializeWithBase64(ZDCoreUtils::GameConf{});
    auto back = FrameworkUtils::JsonDeserializeWithBase64<ZDCoreUtils::GameConf>(b64);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(back->IsCn);
    EXPECT_FALSE(FrameworkUtils::JsonDeserializeWithBase64<ZDCoreUtils::GameConf>("%%").has_value());

    std::string id = FrameworkUtils::GetRandomUserId();
    // rfind with position 0 tests for a prefix. The id is "android" (7 characters) followed by 32
    // lowercase hexadecimal digits, 39 in total.
    EXPECT_EQ(id.rfind("android", 0), 0u);
    EXPECT_EQ(id.size(), 7u + 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdef", 7), std::string::npos);
    // The second call must return the stored id and not draw a new one, or the player's identity
    // would change between calls.
    EXPECT_EQ(FrameworkUtils::GetRandomUserId(), id);
    EXPECT_EQ(engine::PlayerPrefs::GetString("player-uuid"), id);
}

TEST_F(FrameworkFixture, AppRateOnAndroidSetsTheReminderAndAsksForTheDialog) {
    auto rate = platform::FakeRatePlugin::Install();
    ZendriksAppRate::Init();
    ZendriksAppRate::ShowRateApp();
    // The order matters: the plug-in object is obtained first, then Init sets the reminder
    // interval, and ShowRateApp asks for the dialog last. The plug-in decides whether its
    // conditions for showing it are met.
    EXPECT_EQ(rate->MethodNames(), (std::vector<std::string>{"with", "setRemindInterval", "showRateDialogIfMeetsConditions"}));
    EXPECT_EQ(std::get<int32_t>(rate->CallsOf("setRemindInterval")[0].args.at(0)), 1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "Show RateApp"));
    EXPECT_FALSE(ZendriksAppRate::isPCEditor);
}

TEST_F(FrameworkFixture, AppRateInTheEditorDoesNothing) {
    // Set before Init, so that isPCEditor is true and both calls leave the plug-in alone.
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsEditor;
    auto rate = platform::FakeRatePlugin::Install();
    ZendriksAppRate::Init();
    ZendriksAppRate::ShowRateApp();
    EXPECT_TRUE(ZendriksAppRate::isPCEditor);
    EXPECT_TRUE(rate->calls.empty());
    ZendriksAppRate::AppGoesToBackground(true);
    EXPECT_TRUE(h.HasLog("AppGoesToBackground"));
}

TEST_F(FrameworkFixture, AFailingRatePlugInDoesNotStopTheCaller) {
    auto rate = platform::FakeRatePlugin::Install();
    rate->failAll = true;
    // The plug-in's exceptions are caught inside both calls and end up as an error in the log, so
    // a broken rating service cannot interrupt the game.
    EXPECT_NO_THROW(ZendriksAppRate::Init());
    EXPECT_NO_THROW(ZendriksAppRate::ShowRateApp());
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "rating plug-in failed"));
}

}  // namespace
