/*
 * Checks the text and the money sound of the magic power counter as frames are stepped. The tests
 * put an amount and a last gain into static fields, or call the counter directly, and then compare
 * the printed number after a given count of frames, about thirty to a second. Sounds come from the
 * null audio backend's record, emptied at the end of setup so that only the test's own are
 * counted.
 */
#include <algorithm>

#include "game_common/FlowTest.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/common/widgets/MagicPowerManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

namespace {

class MagicPowerManagerTest : public FlowTest {
protected:
    void SetUp() override {
        // Boots the empty scene first, so the sound object and the counter are made inside it.
        FlowTest::SetUp();
        sound = MakeSound(Constants::SCENE::MAP);
        auto* go = engine::GameObject::Create("Counter");
        counter = go->AddComponent<MagicPowerManager>();
        counter->magicPowerText = go->AddComponent<engine::Text>();
        counter->soundM = sound;
        h.Step();
        Audio().ClearEvents();
    }
    // The saved amount already includes the last gain: 1000 with a gain of 250 starts the display
    // at 750.
    void Saved(uint32_t amount, uint32_t lastGain) {
        SaveDataManager::currentMoney = amount;
        Main::prevGotMP = lastGain;
    }
    std::string Shown() const { return counter->magicPowerText->text; }
    long long ShownNumber() const { return std::stoll(Shown()); }
    int MoneySounds() const {
        auto p = Played();
        return static_cast<int>(std::count(p.begin(), p.end(), "money_get"));
    }
    // Steps one frame at a time, recording the printed amounts.
    std::vector<long long> Trace(int frames) {
        std::vector<long long> out;
        // The step comes before the reading, so entry 14 is the amount after fifteen frames.
        for (int i = 0; i < frames; ++i) {
            h.Step();
            out.push_back(ShownNumber());
        }
        return out;
    }

    SoundMain* sound = nullptr;
    MagicPowerManager* counter = nullptr;
};

TEST_F(MagicPowerManagerTest, TheLastGainCountsUpAfterOneSecond) {
    Saved(1000, 250);
    counter->LoadShojiMP(false);
    EXPECT_EQ(Shown(), "750");
    EXPECT_EQ(Main::prevGotMP, 0u);

    // Stops just short of the one-second delay; the two steps after the checks carry it past, with
    // a little room for rounding.
    h.Step(29);
    EXPECT_EQ(Shown(), "750");
    EXPECT_EQ(MoneySounds(), 0);
    h.Step(2);
    EXPECT_EQ(MoneySounds(), 1);
    auto counted = Trace(32);
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    // Half of 250 on top of 750 is 875. The margin is slightly more than one frame's share, 250 /
    // 30 = 8.3.
    EXPECT_NEAR(counted[14], 875, 10);  // linear: half way after half a second
    EXPECT_EQ(counted.back(), 1000);
    EXPECT_FALSE(counter->isAnimation);
    EXPECT_EQ(MoneySounds(), 1);
}

TEST_F(MagicPowerManagerTest, AHeldGainWaitsForTheCallerThenCounts) {
    Saved(1000, 250);
    counter->LoadShojiMP(true);
    h.Step(150);
    EXPECT_EQ(Shown(), "750");
    EXPECT_EQ(MoneySounds(), 0);
    // A held gain is not used up by loading; it is cleared only on release.
    EXPECT_EQ(Main::prevGotMP, 250u);

    counter->AnimWaitToPlay();
    EXPECT_EQ(MoneySounds(), 1);
    EXPECT_EQ(Main::prevGotMP, 0u);
    auto counted = Trace(31);
    EXPECT_LT(counted.front(), 760);
    EXPECT_TRUE(std::is_sorted(counted.begin(), counted.end()));
    EXPECT_EQ(counted.back(), 1000);

    // Still held: a second release shows the final amount at once and sounds again.
    counter->AnimWaitToPlay();
    EXPECT_EQ(Shown(), "1000");
    EXPECT_EQ(MoneySounds(), 2);
    h.Step(40);
    EXPECT_EQ(Shown(), "1000");
}

TEST_F(MagicPowerManagerTest, NoGainShowsTheSavedAmountSilently) {
    Saved(1234, 0);
    counter->LoadShojiMP(false);
    EXPECT_EQ(Shown(), "1234");
    counter->AnimWaitToPlay();
    h.Step(90);
    EXPECT_EQ(Shown(), "1234");
    EXPECT_EQ(MoneySounds(), 0);
}

TEST_F(MagicPowerManagerTest, AGainLargerThanTheSavedAmountStartsFromZero) {
    Saved(100, 250);
    counter->LoadShojiMP(false);
    // 100 - 250 would fall below zero, so the start must stop at 0.
    EXPECT_EQ(Shown(), "0");
    auto counted = Trace(70);
    EXPECT_GE(*std::min_element(counted.begin(), counted.end()), 0);
    EXPECT_EQ(counted.back(), 100);

    Saved(100, 250);
    counter->LoadShojiMP(true);
    EXPECT_EQ(Shown(), "0");
    counter->AnimWaitToPlay();
    EXPECT_EQ(Shown(), "0");
    h.Step(40);
    EXPECT_EQ(Shown(), "100");
}

TEST_F(MagicPowerManagerTest, PurchasesCountDownAndRewardsCountUp) {
    Saved(1000, 0);
    counter->LoadShojiMP(false);
    counter->UseMagicPower(300);
    auto down = Trace(31);
    EXPECT_LE(down.front(), 1000);
    EXPECT_GT(down.front(), 980);
    // Read backwards the amounts must ascend, which means that they never rise over time.
    EXPECT_TRUE(std::is_sorted(down.rbegin(), down.rend()));
    EXPECT_EQ(down.back(), 700);

    counter->GetMagicPower(500);
    h.Step(10);
    counter->GetMagicPower(100);  // restarts from the present target, 1200
    h.Step();
    // The running count had reached only about 867 of 1200. The new one starts at 1200 and adds
    // about 100 / 30 = 3 in its first frame.
    EXPECT_NEAR(ShownNumber(), 1200, 5);
    h.Step(30);
    EXPECT_EQ(Shown(), "1300");

    counter->GetMagicPower(50);
    h.Step(5);
    SaveDataManager::currentMoney = 2000;
    // Must also end the running count, or later frames would print over the 2000.
    counter->SetMPForced();
    EXPECT_EQ(Shown(), "2000");
    h.Step(40);
    EXPECT_EQ(Shown(), "2000");
}

TEST_F(MagicPowerManagerTest, AmountsPrintAsPlainDigits) {
    counter->SetMP(uint32_t{999999999});
    EXPECT_EQ(Shown(), "999999999");
    // Twelve digits do not fit in 32 bits, so this goes through the 64-bit overload.
    counter->SetMP(int64_t{999999999999});
    EXPECT_EQ(Shown(), "999999999999");
    counter->SetMP(uint32_t{0});
    EXPECT_EQ(Shown(), "0");
}

}  // namespace
