/*
 * Tests the play-time limit for minors and the timers it sits beside. The countdown tests place a
 * virtual clock at a chosen local time, start the service with the same instant as server time and
 * step frames while watching the static time counters, the label, the tip and the closing notice.
 * Since that state is static, the table test closes and stops the previous run before starting the
 * next. The timer tests cover registration, update intervals, looping, cancelling and what a scene
 * change does to registered timers.
 */
#include <gtest/gtest.h>

#include "KitFixture.h"
#include "game/kit/countdown/AntiAddictionPlatform.h"
#include "game/kit/countdown/CountTimeService.h"
#include "game/kit/countdown/PopCountTimeTipView.h"
#include "game/kit/countdown/Timer.TimerManager.h"
#include "game/kit/countdown/Timer.h"

using namespace aak;
using namespace kittest;
using Type = LimitTipDialog::e_DialogType;

namespace {

// Signs in a twelve-year-old of account type 2, so that the limit applies, and sets inGameplay,
// without which the countdown label stays hidden.
class CountDownTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("Count", [] {});
        h.Boot("Count");
        AntiAddictionKit::init("com.quibblepot.kitchen", &game);
        UserData minor(kToken);
        minor.accountType = 2;
        minor.age = 12;
        AntiAddictionCore::getInstance().currentUser = minor;
        AntiAddictionPlatform::inGameplay = true;
    }
    // Sets the device clock and the server time to the same second, so the two agree at the start
    // and a later gap comes only from what a test does to the clock.
    void StartAt(int64_t srvTime) {
        engine::Time::UseVirtualSystemClock(std::chrono::system_clock::time_point(std::chrono::seconds(srvTime)));
        CountTimeService::start(srvTime);
    }
    // Milliseconds still to play: the total granted at the start minus those already counted.
    static int64_t Left() { return CountTimeService::timeLeftMilliseconds - CountTimeService::timeTicks; }
    static LimitTipDialog* Notice() { return LimitTipDialog::limitTipDialogWeakReference.get(); }
    // Play has ended only when both halves are true: a time-limit notice exists and the service
    // has stopped. The notice pointer is null while no dialog is up, so it is tested first.
    static bool Ended() {
        LimitTipDialog* n = Notice();
        return n && n->dialogType == Type::TIME_LIMIT && CountTimeService::timerStatus == CountTimeService::e_TimerStatus::Stop;
    }
    static engine::Text* Label() { return AAKRoot::m_Instance->m_LabelCountDown.get(); }
    static engine::Text* TipText() { return AAKRoot::m_Instance->m_PopCountTimeTipView->m_title.get(); }
    // Steps in thirds of a second, so Frames(3) is 9 frames. The added 0.5 rounds to the nearest
    // count, because the cast alone would cut 8.999 down to 8.
    void Frames(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 3 + 0.5); ++i) h.StepFrame(1.0 / 3);
    }

    engine::TestHarness h;
    GameCallback game;
};

TEST_F(CountDownTest, TheWindowIsTheLocalEveningOfTheServersLocalDate) {
    struct Case {
        const char* tz;
        int hour, minute, second;
        int64_t left;  // 0: the play ends at once
    };
    // Play is open from 20:00 to 21:00 local time, and the time granted is the rest of that hour
    // plus one millisecond: at 20:59:59 it is 1000 + 1 and at 20:30 it is 1800000 + 1. At 21:00:00
    // one millisecond is left, a second later none. The sign in these zone names is reversed:
    // CST-8 lies eight hours ahead of UTC, EST5 five hours behind.
    const Case cases[] = {
        {"CST-8", 20, 59, 59, 1001}, {"CST-8", 21, 0, 0, 1},         {"CST-8", 21, 0, 1, 0}, {"CST-8", 19, 59, 59, 0},
        {"CST-8", 7, 0, 0, 0},       {"EST5", 20, 30, 0, 1800001},   {"EST5", 20, 0, 0, 3600001},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.tz) + " " + std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                     std::to_string(c.second));
        TimeZone zone(c.tz);
        // Clears the notice and the timer of the previous case. A leftover notice would make
        // Ended() true before the new start had done anything.
        LimitTipDialog::forceClose();
        CountTimeService::stop();
        h.Step();
        StartAt(LocalTime(2026, 1, 2, c.hour, c.minute, c.second));
        if (c.left == 0) {
            EXPECT_TRUE(Ended());
            // When play ends at once the countdown timer must not exist at all, so nothing can
            // tick behind the notice.
            EXPECT_EQ(CountTimeService::timer, nullptr);
            EXPECT_EQ(Notice()->tv_content->text,
                      CommonConfig::getInstance().mentionMessage + CommonConfig::getInstance().strictLimitMessage);
            EXPECT_EQ(Notice()->tv_title->text, "温馨提示");
            continue;
        }
        EXPECT_EQ(CountTimeService::timeLeftMilliseconds, c.left);
        EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Start);
        if (c.left == 1001) {
            EXPECT_EQ(TipText()->text, "温馨提醒 : " + CommonConfig::getInstance().strictLimitMessage);
        }
        if (c.left == 1) {
            EXPECT_FALSE(AAKRoot::m_Instance->m_PopCountTimeTipView->isShowing());
        }
        // Only the starts with about a second or less are run to their end. The longer ones would
        // take thousands of frames, and a full run has its own test.
        if (c.left <= 1001) {
            EXPECT_TRUE(h.StepUntil([] { return Ended(); }, 150));
        }
    }
}

TEST_F(CountDownTest, FifteenMinutesRunDownToTheForcedEnd) {
    TimeZone zone("CST-8");
    StartAt(LocalTime(2026, 1, 2, 20, 45, 0));
    EXPECT_EQ(TipText()->text, "温馨提醒 : 您当前为未成年账号，距离健康保护时间还剩余15分钟，请注意适当休息。");
    std::vector<std::pair<int64_t, std::string>> labels;  // time left, label
    int frames = 0;
    // Fifteen minutes at three frames a second are about 2700 frames. The bound of 3000 ends the
    // loop if the play never does, and the assertion after it then fails.
    while (!Ended() && frames++ < 3000) {
        h.StepFrame(1.0 / 3);
        // Keeps one entry for each change of the label, together with the time left when the new
        // text first appeared. Hidden labels are skipped.
        if (Label()->gameObject()->activeSelf() && (labels.empty() || labels.back().second != Label()->text))
            labels.push_back({Left(), Label()->text});
    }
    ASSERT_TRUE(Ended());
    EXPECT_NEAR(frames / 3.0, 900, 5);
    EXPECT_FALSE(Label()->gameObject()->activeSelf());
    int tipLines = 0;
    for (const auto& line : h.logs())
        if (line.text.rfind("CountTimeService : 还剩 ", 0) == 0) ++tipLines;
    EXPECT_EQ(tipLines, 2);  // ten minutes and one minute, once each

    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.front().second, "距防沉迷下线还剩:10分钟");
    // The first label must appear just after ten minutes are reached, at most three seconds late.
    EXPECT_LE(labels.front().first, 600000);
    EXPECT_GT(labels.front().first, 597000);
    bool sawTwoMinutes = false, sawSeconds = false;
    // Above two minutes the label counts in minutes, below that in seconds. The half second of
    // slack in 120500 allows the seconds to begin slightly early. As the change comes at two
    // minutes, a label of one minute must never appear; "10分钟" does not match that search, because
    // a 0 follows its 1.
    for (const auto& [left, text] : labels) {
        if (text == "距防沉迷下线还剩:2分钟") sawTwoMinutes = true;
        if (text.find("秒") != std::string::npos) {
            sawSeconds = true;
            EXPECT_LE(left, 120500) << text;
        } else {
            EXPECT_GT(left, 120000) << text;
        }
        EXPECT_EQ(text.find("距防沉迷下线还剩:1分钟"), std::string::npos);
    }
    EXPECT_TRUE(sawTwoMinutes);
    EXPECT_TRUE(sawSeconds);

    LimitTipDialog* notice = Notice();
    EXPECT_EQ(notice->restrictType, 1);
    EXPECT_TRUE(notice->ll_auth_switch->activeSelf());
    // Corners 0 and 2 lie diagonally opposite, so their midpoint is the centre of the button.
    auto corners = notice->bt_tip_quit->GetComponent<engine::RectTransform>()->GetWorldCorners();
    h.StepSeconds(0.3);
    h.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_EQ(game.quits, 1);
}

TEST_F(CountDownTest, TimeInTheBackgroundCountsAsPlayed) {
    TimeZone zone("CST-8");
    // Eight minutes are left, already below ten, so the ten-minute tip is given within the first
    // frames.
    StartAt(LocalTime(2026, 1, 2, 20, 52, 0));
    Frames(3);
    h.SendToBackground();
    h.Step();
    ASSERT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Paused);
    auto tipLines = [&] {
        int n = 0;
        for (const auto& line : h.logs())
            if (line.text.rfind("CountTimeService : 还剩 ", 0) == 0) ++n;
        return n;
    };
    EXPECT_EQ(tipLines(), 1);
    // Moves the wall clock without running frames, as time passes for a suspended application. Of
    // 480 seconds, 3 were played and 300 passed in the background, which leaves 177.
    engine::Time::AdvanceSystemClock(300);
    h.BringToForeground();
    h.Step();
    EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Start);
    EXPECT_NEAR(static_cast<double>(Left()), 177000, 2000);
    Frames(3);
    EXPECT_EQ(tipLines(), 2);  // the ten-minute tip comes again
}

TEST_F(CountDownTest, AClockSetBackGivesNoTimeBackAndOneSetForwardEndsPlay) {
    TimeZone zone("CST-8");
    StartAt(LocalTime(2026, 1, 2, 20, 45, 0));
    Frames(10);
    engine::Time::AdvanceSystemClock(-3600);
    Frames(10);
    // Two runs of ten seconds give 20000 ms. The hour taken off the clock in between must neither
    // reduce the played time nor add to it.
    EXPECT_NEAR(static_cast<double>(CountTimeService::timeTicks), 20000, 2500);
    EXPECT_EQ(CountTimeService::timerStatus, CountTimeService::e_TimerStatus::Start);

    // Cancels the hour set back and goes 30 minutes further. Starting from 20:45 that is past
    // 21:00, so play must end within the next frames.
    engine::Time::AdvanceSystemClock(3600 + 1800);
    Frames(3);
    EXPECT_TRUE(Ended());
}

TEST_F(CountDownTest, WithoutTheLoginAnswerTheLabelStaysHidden) {
    TimeZone zone("CST-8");
    AntiAddictionPlatform::inGameplay = false;
    StartAt(LocalTime(2026, 1, 2, 20, 58, 0));
    Frames(5);
    // Two minutes before the end a label would normally show. It stays hidden because inGameplay
    // is false, and countPop10m is still true.
    EXPECT_FALSE(Label()->gameObject()->activeSelf());
    EXPECT_TRUE(CountTimeService::countPop10m);
}

TEST_F(CountDownTest, TheTipTakesTouchesOnlyOnceItHasFadedIn) {
    TimeZone zone("CST-8");
    // Without the switch the tip is shown transparent and is never faded in: it takes nothing.
    StartAt(LocalTime(2026, 1, 2, 20, 45, 0));
    // The same view object serves both starts in this test, so the pointer stays in use after the
    // second StartAt.
    PopCountTimeTipView* tip = AAKRoot::m_Instance->m_PopCountTimeTipView.get();
    EXPECT_TRUE(tip->isShowing());
    EXPECT_FALSE(tip->canvasGroup()->blocksRaycasts);
    EXPECT_FLOAT_EQ(tip->canvasGroup()->alpha, 0);

    CommonConfig::getInstance().enablePopupTips = true;
    StartAt(LocalTime(2026, 1, 2, 20, 45, 0));
    ASSERT_TRUE(tip->isShowing());
    // Being shown and taking touches are separate states. Right after the start the tip is up but
    // still transparent, so a touch must pass through to the game until the fade is complete.
    EXPECT_FALSE(tip->canvasGroup()->blocksRaycasts);
    h.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(tip->canvasGroup()->alpha, 1);
    EXPECT_TRUE(tip->canvasGroup()->blocksRaycasts);
    // Ten seconds later it fades out, stays up and takes nothing.
    h.StepSeconds(10.5);
    EXPECT_TRUE(tip->isShowing());
    EXPECT_FLOAT_EQ(tip->canvasGroup()->alpha, 0);
    EXPECT_FALSE(tip->canvasGroup()->blocksRaycasts);
    // Fades the tip in again, since a transparent one would ignore the tap. Only a tap on the
    // visible tip closes it.
    tip->popupTipAnimate();
    h.StepSeconds(0.3);
    auto corners = tip->GetComponent<engine::RectTransform>()->GetWorldCorners();
    h.Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    EXPECT_FALSE(tip->isShowing());
}

// TimerA holds an object that dies with its scene and TimerB is empty, so loading TimerB shows
// what happens to a timer bound to the lost object.
class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::SceneManager::RegisterScene("TimerA", [] { engine::GameObject::Create("Thing"); });
        engine::SceneManager::RegisterScene("TimerB", [] {});
        h.Boot("TimerA");
    }
    engine::TestHarness h;
};

TEST_F(TimerTest, ATimerIsFirstUpdatedAFrameAfterItsRegistration) {
    std::vector<int64_t> frames;
    std::shared_ptr<Timer> inner;
    auto outer = Timer::Register(
        10, nullptr,
        [&](float) {
            frames.push_back(engine::Time::frameCount);
            // The inner timer notes its frames as negative numbers, which keeps the two apart in
            // one list. It is registered during the outer one's update in frame first, so its
            // first entry must be -(first + 1) and come after the outer entry of that frame.
            if (!inner) inner = Timer::Register(10, nullptr, [&](float) { frames.push_back(-engine::Time::frameCount); });
        });
    EXPECT_TRUE(frames.empty());
    h.Step();
    const int64_t first = engine::Time::frameCount;
    ASSERT_EQ(frames, std::vector<int64_t>{first});
    h.Step();
    EXPECT_EQ(frames, (std::vector<int64_t>{first, first + 1, -(first + 1)}));
}

TEST_F(TimerTest, UpdatesCarryNoOvershoot) {
    std::vector<int> calls;
    int frame = 0;
    Timer::Register(100, nullptr, [&](float) { calls.push_back(frame); }, 1, false, true);
    // Four frames of 0.3 s make 1.2 s, the first sum past the interval of 1, so the calls lie four
    // frames apart. If the extra 0.2 s were carried over, the second call would come at frame 8,
    // because 0.2 + 0.9 already exceeds 1.
    for (frame = 1; frame <= 13; ++frame) h.StepFrame(0.3);
    EXPECT_EQ(calls, (std::vector<int>{5, 9, 13}));
}

TEST_F(TimerTest, CompletionLoopsAndCancelPauseResume) {
    int completions = 0;
    auto looped = Timer::Register(1, [&] { ++completions; }, nullptr, 0, true);
    auto once = Timer::Register(1, nullptr);
    h.StepSeconds(2.1);
    EXPECT_EQ(completions, 2);
    EXPECT_TRUE(once->isCompleted);
    // The elapsed time of a finished timer stays at its duration, although 2.1 seconds have
    // passed.
    EXPECT_FLOAT_EQ(once->GetTimeElapsed(), 1);
    looped->Pause();
    const float paused = looped->GetTimeElapsed();
    h.StepSeconds(1);
    EXPECT_FLOAT_EQ(looped->GetTimeElapsed(), paused);
    EXPECT_EQ(completions, 2);
    looped->Resume();
    h.StepSeconds(0.2);
    // The timer goes on from where it was paused, and the second spent paused is not made up. The
    // tolerance covers the frame length.
    EXPECT_NEAR(looped->GetTimeElapsed(), paused + 0.2, 0.05);
    looped->Cancel();
    EXPECT_TRUE(looped->isDone());
    h.StepSeconds(2);
    EXPECT_EQ(completions, 2);
}

TEST_F(TimerTest, ASceneUnloadDropsDoneTimersAndThoseWhoseObjectIsGone) {
    auto bound = Timer::Register(100, nullptr);
    bound->Bind(engine::GameObject::Find("Thing"));
    auto keeper = engine::GameObject::Create("Keeper");
    // Keeper survives the scene change, so the timer bound to it has to survive too. The unbound
    // timer has no object to lose and stays as well.
    engine::Object::DontDestroyOnLoad(keeper);
    auto boundToKeeper = Timer::Register(100, nullptr);
    boundToKeeper->Bind(keeper);
    auto free = Timer::Register(100, nullptr);
    h.Step();
    // Fetched before the scene change and used after it, so the manager itself must outlive the
    // load.
    auto* manager = engine::FindObjectOfType<Timer::TimerManager>();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->_timers.size(), 3u);
    h.LoadScene("TimerB");
    EXPECT_TRUE(bound->isCancelled());
    // Only the timer bound to the lost object is gone, and the others keep their order of
    // registration.
    EXPECT_EQ(manager->_timers, (std::vector<std::shared_ptr<Timer>>{boundToKeeper, free}));
    EXPECT_EQ(manager->gameObject()->name, "TimerManager");
}

}  // namespace
