/*
 * Runs the kit's login from a stored account to what the game and the player get to see, with a
 * loopback server giving the scripted answers. A test stores an account, queues answers, calls
 * Init() and then Login(), and waits until the request has been handled before it looks at the
 * listener's calls, the notice and the countdown. Region, settings and stored account have to be
 * in place before the call that reads them. Tests that run several cases reset the engine between
 * them and set everything up again, since the fixture's constructor runs once per test.
 */
#include "KitFixture.h"
#include "game/kit/core/AAKLifecycle.h"
#include "game/kit/countdown/AntiAddictionPlatform.h"
#include "game/kit/countdown/CountTimeService.h"
#include "platform/android/FakeRegionPlugin.h"
#include "platform/android/JavaException.h"

using namespace aak;
using namespace kittest;
using Type = LimitTipDialog::e_DialogType;

namespace {

// Has no SetUp that calls Init(), unlike the dialog tests: region plugin, platform and clock must
// be arranged first, and some tests check Init() itself.
class KitLoginTest : public KitTest {};

TEST_F(KitLoginTest, EachStoredStateLogsInItsOwnWay) {
    enum class Expect { Foreign, Register, Adult, Request };
    struct Case {
        const char* name;
        bool foreign;
        std::string latestToken;  // "" stores none
        int storedType;           // -1 stores no record
        int storedAge;
        Expect expect;
    };
    // Only the last row may reach the server. The foreign row stores a 12-year-old's account on
    // purpose, to show that the region outranks it, and kToken.substr(1) is one character short of
    // the 32 a token needs.
    const Case cases[] = {
        {"foreign player", true, kToken, 2, 12, Expect::Foreign},
        {"no token", false, "", -1, 0, Expect::Register},
        {"31-character token", false, kToken.substr(1), 2, 12, Expect::Register},
        {"type-0 record", false, kToken, 0, 0, Expect::Register},
        {"token without a record", false, kToken, -1, 0, Expect::Register},
        {"stored adult", false, kToken, 4, 30, Expect::Adult},
        {"stored minor", false, kToken, 2, 12, Expect::Request},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine::Reset();
        // The fixture set these in its constructor; after a reset they are set again before the
        // kit can send anything.
        engine::Settings::Get().Set("aak.serviceAddress", server.baseUrl());
        engine::Settings::Get().Set("aak.caBundle", server.caPath());
        engine::Settings::Get().Set("web.pollMilliseconds", "5");
        h.Boot("KitScene");
        calls = {};
        {
            // The server's handler uses both containers under this mutex while it serves a
            // request, so they are swapped under it too.
            std::lock_guard lock(mutex);
            requests.clear();
            // Queued for every row, even those that should send nothing; a stray request would
            // still be caught by the count at the end of the loop.
            answers = {LoginAnswer(2, 12, 0, 0)};
        }
        // Accounts saved by the row before must not leak into this one, or the rows without a
        // record would find one.
        UserService::clearLocalUsers();
        auto region = platform::FakeRegionPlugin::Install();
        region->region = c.foreign ? "JP" : "CN";
        // StoreUser saves a record and makes its token current. The other branch sets just the
        // token, which gives the row with a token but no record.
        if (c.storedType >= 0) StoreUser(c.latestToken, c.storedType, c.storedAge);
        else if (!c.latestToken.empty()) UserService::setCurrentToken(c.latestToken);
        Init();
        EXPECT_EQ(region->CountOf("AAKDeviceCurrentLocale"), 1);
        Login();
        if (c.expect == Expect::Request) WaitForRequests(1);
        // Gives rows that expect no request some frames in which a wrong one could still go out.
        h.Step(10);

        switch (c.expect) {
            // The listener gets a fixed adult answer, type 4 and age 18, though the stored account
            // says type 2 and age 12. No user becomes current and no countdown starts.
            case Expect::Foreign:
                ASSERT_EQ(calls.responses.size(), 1u);
                EXPECT_EQ(calls.responses[0].token, AntiAddictionCore::kDefaultForeignToken);
                EXPECT_EQ(calls.responses[0].accountType, 4);
                EXPECT_EQ(calls.responses[0].age, 18);
                EXPECT_EQ(calls.responses[0].restrictType, 0);
                EXPECT_EQ(Notice(), nullptr);
                EXPECT_FALSE(AntiAddictionKit::getCurrentUser().has_value());
                EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Stop);
                break;
            // The game hears nothing yet: the login stays open until the player has dealt with the
            // registration notice.
            case Expect::Register:
                EXPECT_TRUE(calls.responses.empty());
                ASSERT_NE(Notice(), nullptr);
                EXPECT_EQ(Notice()->dialogType, Type::REAL_NAME_REGISTER);
                EXPECT_EQ(Notice()->tv_content->text, CommonConfig::getInstance().unidentifyMessage);
                EXPECT_EQ(Notice()->tv_title->text, "健康游戏提示");
                break;
            case Expect::Adult:
                ASSERT_EQ(calls.responses.size(), 1u);
                EXPECT_EQ(calls.responses[0].token, kToken);
                EXPECT_EQ(calls.responses[0].age, 18);  // whatever the stored age
                EXPECT_EQ(calls.responses[0].accountType, 4);
                // A stored adult is answered without any kit view, so not even the root object is
                // created.
                EXPECT_EQ(AAKRoot::m_Instance.get(), nullptr);
                EXPECT_EQ(engine::FindObjectOfType<AAKRoot>(true), nullptr);
                break;
            case Expect::Request:
                ASSERT_EQ(calls.responses.size(), 1u);
                EXPECT_EQ(calls.responses[0].token, kToken);
                // Compares the decoded request character by character, so key order and spacing
                // count as well.
                EXPECT_EQ(Request(0), R"({"state": "login","token": ")" + kToken + R"(","bundleId": "com.quibblepot.kitchen"})");
                break;
        }
        EXPECT_EQ(RequestCount(), c.expect == Expect::Request ? 1u : 0u);
        EXPECT_EQ(calls.fails, 0);
    }
}

TEST_F(KitLoginTest, ALimitedMinorGetsTheNoticeAndTheCountDownTheLabelOnlyAfterTheButton) {
    // In this notation the sign is reversed: CST-8 lies eight hours ahead of UTC. It must be set
    // before LocalTime(), which converts with the zone in force.
    TimeZone cst("CST-8");
    const int64_t srvTime = LocalTime(2026, 1, 2, 20, 45, 0);
    ASSERT_TRUE(LoginStoredUserAt(srvTime, 2, 12, 2));

    ASSERT_EQ(calls.responses.size(), 1u);
    LimitTipDialog* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->dialogType, Type::TIME_LIMIT);
    const CommonConfig& texts = CommonConfig::getInstance();
    EXPECT_EQ(notice->tv_content->text, texts.mentionMessage + texts.strictLoginMessage);
    EXPECT_FALSE(Shown(notice->bt_tip_confirm));
    EXPECT_TRUE(Shown(notice->bt_tip_quit));
    EXPECT_EQ(LabelOf(notice->bt_tip_quit.get()), "我已了解");
    EXPECT_TRUE(Shown(notice->ll_auth_tip));
    EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Start);
    // From 20:45 to 21:00 are 15 minutes, 900,000 ms, and the kit's count holds one more: 900,001.
    EXPECT_EQ(CountTimeService::timeLeftMilliseconds, 15 * 60 * 1000 + 1);

    // Five minutes in, ten are left: the tip comes, but the label waits for the button.
    h.StepSeconds(5 * 60 + 3);
    EXPECT_TRUE(CountTimeService::countPop10m);
    EXPECT_FALSE(Shown(AAKRoot::m_Instance->m_LabelCountDown));
    // Acknowledging the notice is what sets inGameplay. The two seconds after it give the
    // countdown time to tick and show its label.
    TapOn(notice->bt_tip_quit);
    EXPECT_TRUE(AntiAddictionPlatform::inGameplay);
    h.StepSeconds(2);
    EXPECT_TRUE(Shown(AAKRoot::m_Instance->m_LabelCountDown));
    // rfind from position 0 tests for a prefix, so the time shown after it is left open.
    EXPECT_EQ(AAKRoot::m_Instance->m_LabelCountDown->text.rfind("距防沉迷下线还剩:", 0), 0u);
    EXPECT_EQ(game.quits, 0);
}

TEST_F(KitLoginTest, ADeniedMinorCanOnlyQuitOrSwitch) {
    StoreUser(kToken, 3, 16);
    // Restrict type 1 denies play. The listener still gets its answer, but no countdown starts,
    // and the tap on quit brings no second answer.
    Answer(LoginAnswer(3, 16, 1, 0));
    Init();
    Login();
    ASSERT_TRUE(WaitForRequests(1));
    LimitTipDialog* notice = Notice();
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->dialogType, Type::TIME_LIMIT);
    EXPECT_EQ(notice->tv_content->text, CommonConfig::getInstance().denyLoginMessage);
    EXPECT_FALSE(Shown(notice->bt_tip_confirm));
    EXPECT_EQ(LabelOf(notice->bt_tip_quit.get()), "退出游戏");
    EXPECT_TRUE(Shown(notice->ll_auth_switch));
    EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Stop);
    TapOn(notice->bt_tip_quit);
    EXPECT_EQ(game.quits, 1);
    EXPECT_EQ(Notice(), notice);  // the notice stays
    EXPECT_EQ(calls.responses.size(), 1u);
}

TEST_F(KitLoginTest, RefusalsAndFailuresOfferARetryThatSendsAgain) {
    struct Case {
        const char* answer;
        const char* text;
    };
    // A refusal is reported as a failed identity check. An HTTP error and a body that is valid
    // JSON but not an object both count as an unreachable server.
    for (const Case& c : {Case{R"({"isok": false})", "无法验证实名信息"}, Case{"!500", "无法连接至账户服务器"},
                          Case{"[1, 2]", "无法连接至账户服务器"}}) {
        SCOPED_TRACE(c.answer);
        engine::Engine::Reset();
        engine::Settings::Get().Set("aak.serviceAddress", server.baseUrl());
        engine::Settings::Get().Set("aak.caBundle", server.caPath());
        engine::Settings::Get().Set("web.pollMilliseconds", "5");
        h.Boot("KitScene");
        calls = {};
        game.quits = 0;
        {
            std::lock_guard lock(mutex);
            requests.clear();
            // The bad answer serves the first request and the good one the retry, so the row
            // passes only if the button really sends again.
            answers = {c.answer, LoginAnswer(3, 16, 0, 0)};
        }
        UserService::clearLocalUsers();
        StoreUser(kToken, 3, 16);
        Init();
        Login();
        ASSERT_TRUE(WaitForRequests(1));
        LimitTipDialog* notice = Notice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->dialogType, Type::LOGIN_RETRY);
        EXPECT_EQ(notice->tv_title->text, "温馨提示");
        EXPECT_EQ(notice->tv_content->text, c.text);
        EXPECT_EQ(LabelOf(notice->bt_tip_confirm.get()), "重试");
        EXPECT_EQ(LabelOf(notice->bt_tip_quit.get()), "退出");
        EXPECT_TRUE(calls.responses.empty());
        // The failure is held back from the game while the player can still retry.
        EXPECT_EQ(calls.fails, 0);

        TapOn(notice->bt_tip_confirm);
        ASSERT_TRUE(WaitForRequests(2));
        ASSERT_EQ(calls.responses.size(), 1u);
        EXPECT_EQ(calls.responses[0].accountType, 3);
        // The retry notice has to be gone by now, since a TIME_LIMIT notice stands where it was.
        ASSERT_NE(Notice(), nullptr);  // the minor's login notice in its place
        EXPECT_EQ(Notice()->dialogType, Type::TIME_LIMIT);
        EXPECT_EQ(game.quits, 0);
    }
}

TEST_F(KitLoginTest, AnUnknownAccountTypeStopsAtTheBoundAndItsRetryCountsAfresh) {
    StoreUser(kToken, 2, 12);
    // Keeps the last queued answer in place instead of using it up, so each request gets the same
    // type 9 reply.
    repeatLast = true;
    Answer(LoginAnswer(9, 12, 0, 0));
    Init();
    Login();
    // Waits for the notice as well as the count, because the kit sends by itself again after an
    // unknown type and shows the notice only when it gives up.
    h.StepUntil([&] { return RequestCount() >= 3 && Notice() != nullptr; }, 3000);
    // Extra frames in which a fourth request would show up if the bound did not hold.
    h.Step(30);
    EXPECT_EQ(RequestCount(), 3u);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->dialogType, Type::LOGIN_RETRY);
    EXPECT_EQ(Notice()->tv_content->text, "无法验证实名信息");
    EXPECT_TRUE(calls.responses.empty());
    EXPECT_TRUE(h.HasLog("AntiAddictionKit用户类型非法"));

    TapOn(Notice()->bt_tip_confirm);
    // The button starts a new count: 3 requests before it plus 3 after it make 6. Had the old
    // count carried on, the total would stay lower.
    h.StepUntil([&] { return RequestCount() >= 6 && Notice() != nullptr; }, 3000);
    h.Step(30);
    EXPECT_EQ(RequestCount(), 6u);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->dialogType, Type::LOGIN_RETRY);
}

TEST_F(KitLoginTest, AServerAnswerWithoutAListenerIsLoggedNotCalled) {
    StoreUser(kToken, 2, 12);
    Answer(LoginAnswer(2, 12, 0, 0));
    Init();
    // A null listener does not stop the login: the request goes out, the account becomes current,
    // and the missing listener is just logged.
    AntiAddictionKit::login(nullptr);
    ASSERT_TRUE(WaitForRequests(1));
    EXPECT_TRUE(AntiAddictionKit::getCurrentUser().has_value());
    EXPECT_TRUE(h.HasLog("without a listener"));
    // The answer had no server time: the device's clock stands in.
    EXPECT_NEAR(static_cast<double>(AntiAddictionCore::getInstance().getServerTime()),
                static_cast<double>(engine::Time::NowUnixSeconds()), 2);
}

TEST_F(KitLoginTest, AnUnregisteredAnswerShowsTheRegistrationNoticeAndStillAnswersTheGame) {
    StoreUser(kToken, 2, 12);
    // Type 0 means not registered, though the stored record says type 2, so the server's word
    // wins. The time in this answer is not 0 and is taken over exactly.
    Answer(LoginAnswer(0, 0, 0, 1767225600));
    Init();
    Login();
    ASSERT_TRUE(WaitForRequests(1));
    ASSERT_EQ(calls.responses.size(), 1u);
    EXPECT_EQ(calls.responses[0].accountType, 0);
    ASSERT_NE(Notice(), nullptr);
    EXPECT_EQ(Notice()->dialogType, Type::REAL_NAME_REGISTER);
    EXPECT_EQ(AntiAddictionCore::getInstance().getServerTime(), 1767225600);
}

TEST_F(KitLoginTest, InitFailsWithTheRegionPluginAndASecondInitOnlyChangesTheIdentifier) {
    auto region = platform::FakeRegionPlugin::Install();
    region->failAll = true;
    // The callback and the lifecycle object are set before the region is queried, so both remain
    // after the throw, while isinitialized stays false.
    EXPECT_THROW(Init(), platform::JavaException);
    EXPECT_FALSE(AntiAddictionKit::isinitialized);
    EXPECT_EQ(AntiAddictionCore::getInstance().protectCallBack, &game);
    EXPECT_NE(engine::GameObject::Find("AAKLifecycle"), nullptr);

    engine::Engine::Reset();
    h.Boot("KitScene");
    region = platform::FakeRegionPlugin::Install();
    Init();
    // The second call passes null, which is logged and leaves the first callback in place. The
    // region is not queried again and no second lifecycle object appears.
    AntiAddictionKit::init("com.other.app", nullptr);
    EXPECT_EQ(CommonConfig::bundleId, "com.other.app");
    EXPECT_TRUE(h.HasLog("protectCallBack null"));
    EXPECT_EQ(region->CountOf("AAKDeviceCurrentLocale"), 1);
    EXPECT_EQ(engine::FindObjectsOfType<AAKLifecycle>(true).size(), 1u);
    EXPECT_EQ(AntiAddictionCore::getInstance().protectCallBack, &game);
}

TEST_F(KitLoginTest, TheEditorSkipsTheRegionQueryAndTheDesktopStandInAnswersTheSetting) {
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsEditor;
    auto region = platform::FakeRegionPlugin::Install();
    // Were the plugin asked, this would make the player foreign. The result is true and the call
    // count 0, so the editor decides without it.
    region->region = "US";
    EXPECT_TRUE(AntiAddictionCore::isChineseUser());
    EXPECT_EQ(region->CountOf("AAKDeviceCurrentLocale"), 0);

    engine::Engine::Reset();
    h.Boot("KitScene");
    engine::Settings::Get().platform = engine::RuntimePlatform::Android;
    EXPECT_TRUE(AntiAddictionCore::isChineseUser());  // the stand-in's default region
    engine::Settings::Get().Set("aak.region", "HK");
    EXPECT_FALSE(AntiAddictionCore::isChineseUser());
}

TEST_F(KitLoginTest, TheForeignTokenIsASettingOfThirtyTwoHexDigits) {
    // A region other than CN makes the player foreign, the case in which this token is handed to
    // the game.
    engine::Settings::Get().Set("aak.region", "US");
    engine::Settings::Get().Set("aak.foreignToken", "00112233445566778899AABBCCDDEEFF");
    Init();
    Login();
    ASSERT_EQ(calls.responses.size(), 1u);
    EXPECT_EQ(calls.responses[0].token, "00112233445566778899AABBCCDDEEFF");
    // The first value has 16 digits, half the length needed. The second has all 32 characters but
    // starts with two that are not hex digits.
    for (const char* bad : {"0011223344556677", "zz112233445566778899aabbccddeeff"}) {
        engine::Settings::Get().Set("aak.foreignToken", bad);
        h.ClearLogs();
        EXPECT_EQ(AntiAddictionCore::foreignToken(), AntiAddictionCore::kDefaultForeignToken);
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "aak.foreignToken"));
        // The error names the setting but keeps the rejected value out of the log.
        EXPECT_FALSE(h.HasLog(bad));
    }
}

TEST_F(KitLoginTest, LoggingInTwiceLogsTheFirstAccountOutAndSavesIt) {
    StoreUser(kToken, 4, 30);
    Init();
    Login();
    ASSERT_TRUE(AntiAddictionKit::getCurrentUser().has_value());
    const int64_t firstSave = UserService::getUserData(kToken)->saveTimeStamp;
    // Moves the clock on, so that a save made by the second login carries a later time than the
    // first. An adult needs no request, so there is nothing to wait for.
    h.StepSeconds(2);
    Login();
    EXPECT_GT(UserService::getUserData(kToken)->saveTimeStamp, firstSave);
    EXPECT_EQ(calls.responses.size(), 2u);
}

TEST_F(KitLoginTest, FocusReportsPauseAndResumeTheCountDown) {
    TimeZone cst("CST-8");
    // Half an hour before 21:00, so the countdown is running when the game loses focus.
    const int64_t srvTime = LocalTime(2026, 1, 2, 20, 30, 0);
    ASSERT_TRUE(LoginStoredUserAt(srvTime, 1, 7, 2));
    ASSERT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Start);
    h.SendToBackground();
    h.Step();
    EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Paused);
    // Pausing drops the timer itself and not just its status; coming back to the foreground has to
    // create one again.
    EXPECT_EQ(CountTimeService::timer, nullptr);
    h.BringToForeground();
    h.Step();
    EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Start);
    EXPECT_NE(CountTimeService::timer, nullptr);
}

}  // namespace
