// The idle reward of the map scene after jumps of the system clock.
#include <chrono>

#include "SelectFixture.h"
#include "engine/core/Time.h"
#include "game/common/tables/EnemySpawnData.h"
#include "platform/ads/FakeAdPlugin.h"

namespace {

using IS = PopIdle::IdleStat;
using platform::FakeAdPlugin;

class PopIdleTest : public SelectFixture {
protected:
    // The map with stages up to 1-3 cleared.
    void OpenCleared() {
        Open([] { ClearUpTo(1, 3); });
    }
    // Moves the system clock on and lets the display renew in the next step, so that the clock
    // has run exactly `seconds` more when it reads it.
    void ClockOn(double seconds) {
        engine::Time::AdvanceSystemClock(seconds - 1.0 / 30);
        idle->oneSec = 0.0001f;
        h->Step();
    }
    // Opens the idle popup and lets a finished period's opening and reward panel play.
    void OpenPopup() {
        ctl->OnOpenIdle();
        h->StepSeconds(2.2);
    }
    static uint32_t Reward() { return EnemySpawnData::GetIdleMP(1, 3); }
    static uint32_t Money() { return SaveDataManager::CurrentMoney(); }
};

TEST_F(PopIdleTest, TheIdleButtonIsHiddenUntilStageOneThreeIsCleared) {
    Open([] { ClearUpTo(1, 2); });
    EXPECT_FALSE(idle->idleButtonObj->activeSelf());
    Restart();
    OpenCleared();
    EXPECT_TRUE(idle->idleButtonObj->activeSelf());
    EXPECT_EQ(idle->timeLeft->text, "60:00");
}

TEST_F(PopIdleTest, APeriodCountsDownByTheClockAndPaysTheFurthestStagesRewardOnce) {
    OpenCleared();
    ctl->OnOpenIdle();
    h->Step(10);
    EXPECT_EQ(idle->currentStat(), IS::Wait);
    auto start = engine::Time::Now();
    idle->OnStartIdle();
    EXPECT_EQ(idle->UITime->text, "60:00");
    EXPECT_EQ(idle->timeLeft->text, "60:00");
    EXPECT_EQ(SaveDataManager::LoadToIdleArea(), 1);
    EXPECT_EQ(SaveDataManager::LoadToIdleStage(), 3);
    EXPECT_EQ(SaveDataManager::LoadToLastIdleTime(), start);
    EXPECT_EQ(idle->currentStat(), IS::Walk);
    idle->OnStartIdle();  // a second start while one runs changes nothing
    EXPECT_EQ(SaveDataManager::LoadToLastIdleTime(), start);

    h->StepSeconds(2.0);  // the mimic walks off
    EXPECT_EQ(idle->currentStat(), IS::Idling);
    ClockOn(3599.5 - 2.0);
    EXPECT_EQ(idle->UITime->text, "00:01");
    EXPECT_FALSE(idle->UIExcl->enabled());
    ClockOn(0.5 + 0.001);
    EXPECT_EQ(idle->timeLeft->text, "00:00");
    EXPECT_TRUE(idle->UIExcl->enabled());
    EXPECT_FALSE(idle->UITime->enabled());
    EXPECT_EQ(idle->currentStat(), IS::Open);  // the popup stayed open: the mimic comes back

    Audio().ClearEvents();
    h->StepSeconds(2.2);
    EXPECT_EQ(Plays("mimic_drop"), 1);
    ASSERT_TRUE(idle->rewardBundle->OpenComp());
    const uint32_t before = Money();
    idle->OnIdleEnd();
    idle->OnIdleEnd();  // a second collect in the same frame
    h->Step(3);
    idle->OnIdleEnd();  // and one while the panel closes
    idle->OnIdleVideoEnd();
    EXPECT_EQ(Money(), before + Reward());
    EXPECT_EQ(Plays("money_get"), 1);
    EXPECT_EQ(SaveDataManager::LoadToIdleArea(), 0);
    EXPECT_EQ(idle->currentStat(), IS::Wait);
    EXPECT_EQ(idle->timeLeft->text, "60:00");
    EXPECT_GE(idle->mpAnims.size(), 7u);
    EXPECT_LE(idle->mpAnims.size(), 9u);
    // The counter counts the reward up once the first coin arrives.
    h->StepSeconds(3);
    EXPECT_TRUE(idle->mpAnims.empty());
    EXPECT_EQ(ctl->shojiMP->magicPowerText->text, std::to_string(Money()));
}

TEST_F(PopIdleTest, AVideoPaysTwiceOnceAFailedVideoPaysNothing) {
    auto ads = FakeAdPlugin::Install();
    struct Case {
        const char* reply;
        uint32_t paid;  // in rewards
    };
    for (const Case& c : {Case{"onADCloseCallback", 2}, Case{"onShowFailedCallback", 0}}) {
        SCOPED_TRACE(c.reply);
        OpenCleared();
        idle->OnStartIdle();
        ClockOn(3600.5);
        OpenPopup();
        ASSERT_TRUE(idle->rewardBundle->OpenComp());
        const uint32_t before = Money();
        int shown = ads->CountOf("showVideoAd");
        idle->OnIdleVideoEnd();
        idle->OnIdleVideoEnd();  // taps while the video is under way
        idle->OnIdleEnd();
        EXPECT_EQ(ads->CountOf("showVideoAd"), shown + 1);
        EXPECT_EQ(Money(), before);
        FakeAdPlugin::Reply(c.reply);
        h->Step(2);
        EXPECT_EQ(Money(), before + c.paid * Reward());
        if (c.paid == 0) {
            // The panel stays open and the plain collect still works.
            EXPECT_TRUE(idle->rewardBundle->OpenComp());
            idle->OnIdleEnd();
            EXPECT_EQ(Money(), before + Reward());
        }
        FakeAdPlugin::Reply(c.reply);  // a late second reply pays nothing more
        h->Step(2);
        EXPECT_EQ(Money(), before + (c.paid == 0 ? 1 : c.paid) * Reward());
        Restart();
        ads = FakeAdPlugin::Install();
    }
}

TEST_F(PopIdleTest, AClockSetBackPaysNothingAndKeepsThePeriodWhichPaysOnceItsEndPasses) {
    OpenCleared();
    idle->OnStartIdle();
    auto start = SaveDataManager::LoadToLastIdleTime();
    ClockOn(-7200);
    EXPECT_EQ(idle->UITime->text, "180:00");
    OpenPopup();
    EXPECT_EQ(idle->currentStat(), IS::Idling);
    const uint32_t before = Money();
    idle->OnIdleEnd();
    idle->OnIdleVideoEnd();
    EXPECT_EQ(Money(), before);
    EXPECT_EQ(SaveDataManager::LoadToLastIdleTime(), start);
    EXPECT_EQ(SaveDataManager::LoadToIdleArea(), 1);

    ClockOn(7200 + 3600);  // the period's end passes with the popup open
    EXPECT_EQ(idle->currentStat(), IS::Open);
    h->StepSeconds(2.2);
    idle->OnIdleEnd();
    idle->OnIdleEnd();
    EXPECT_EQ(Money(), before + Reward());
}

TEST_F(PopIdleTest, ReloadingTheSaveAndTheSceneKeepsTheCountDown) {
    OpenCleared();
    idle->OnStartIdle();
    ClockOn(600);
    EXPECT_EQ(idle->UITime->text, "50:00");
    SaveDataManager::ResetForTests();
    SaveDataManager::SaveDataInitialize();
    h->LoadScene("Select");
    h->Step();
    idle = engine::FindObjectOfType<PopIdle>();
    ASSERT_NE(idle, nullptr);
    EXPECT_TRUE(idle->isIdling);
    const std::string shown = idle->UITime->text;  // the frames of the load ran on the clock
    EXPECT_TRUE(shown == "50:00" || shown.rfind("49:5", 0) == 0) << shown;
    EXPECT_TRUE(idle->UITime->enabled());
}

TEST_F(PopIdleTest, ClosingThePopupSetsTheContentToNoneWhichHidesItsPartsAndStopsTheMimic) {
    OpenCleared();
    ctl->OnOpenIdle();
    h->Step(10);
    ASSERT_EQ(idle->currentStat(), IS::Wait);
    ASSERT_TRUE(idle->mimicWait->IsPlaying());
    ctl->OnCloseIdle();
    EXPECT_EQ(idle->currentStat(), IS::None);
    EXPECT_FALSE(idle->bundleWait_idleing->activeSelf());
    EXPECT_FALSE(idle->mimicWait->IsPlaying());
    EXPECT_TRUE(map->isActive());
}

TEST_F(PopIdleTest, TheTimeLeftIsShownInMinutesAndSecondsWithLeadingZeros) {
    struct Case {
        int64_t left;
        const char* text;
    };
    for (const Case& c : {Case{3600, "60:00"}, Case{545, "09:05"}, Case{600, "10:00"}, Case{1, "00:01"},
                          Case{10800, "180:00"}}) {
        EXPECT_EQ(PopIdle::TimeText(c.left), c.text) << c.left;
    }
}

}  // namespace
