// The challenge scene as the game builds it: the mode selection and the shop, played with touches.
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "ScreensTest.h"
#include "engine/ui/Canvas.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/ChaShopData.h"
#include "game/screens/ScreenUi.h"
#include "game/screens/challenge/ChallengeManager.h"
#include "game/screens/challenge/ChallengeShopManager.h"

namespace {

using CM = Constants::ChallengeMode;
using SCT = Constants::ShopChallengeType;
// The tint of a button that cannot be used now, either for lack of money or because there is
// nothing to buy or sell.
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);

// Most tests call Open first, which finds the manager and the shop. A test that restarts the game
// opens the scene again, so that both pointers belong to the new scene.
class ChallengeSceneTest : public ScreensTest {
protected:
    // Boots the scene; `beforeStart` runs once the saved state and tables are loaded and before
    // the scene starts. With `toShop` the shop button is tapped.
    void Open(const std::function<void()>& beforeStart = {}, bool toShop = false) {
        h->Boot("Challenge");
        if (beforeStart) beforeStart();
        // The scene starts in this step, so changes to money, levels or tables must be made before
        // it to show in the first display.
        h->Step();
        manager = engine::FindObjectOfType<ChallengeManager>();
        shop = engine::FindObjectOfType<ChallengeShopManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(shop, nullptr);
        if (toShop) TapObject(Named("ToShop"));
        // Drops the sounds of starting and of the shop button, so that Plays counts from zero in
        // the test itself.
        Audio().ClearEvents();
    }
    // Rows count from 1, so Row(1) is index 0. A number outside the list throws through at().
    ChallengeShopBar* Row(int number) const { return shop->chaShopBar.at(static_cast<size_t>(number - 1)).get(); }
    // The search starts at the row's own object, because the buttons carry the same names in each
    // row.
    engine::GameObject* Button(int row, const char* which) const { return Named(which, Row(row)->gameObject()); }
    static int Level(SCT t) { return SaveDataManager::LoadToChallengeSkill(t); }
    static int64_t Money() { return SaveDataManager::CurrentChallengeMoney(); }
    // The first row's price at a level, from the shipped table.
    static int64_t HPPrice(int lv) { return ChaShopData::GetShopCost(lv, SCT::MonsterHPUp); }

    // Steps until the next frame's fixed step runs a click tick, so that what follows is timed
    // against the ticks.
    void StepToTheFrameBeforeATick() {
        // clickCheck runs down with each step, and once no more than a thirtieth of a second is
        // left, the next step uses it up. The small tolerance absorbs float rounding, and the
        // limit of ten turns a counter that never falls into a failed assert.
        for (int i = 0; i < 10 && shop->clickCheck > 1.0f / 30 + 1e-6f; ++i) h->Step();
        ASSERT_LE(shop->clickCheck, 1.0f / 30 + 1e-6f);
    }
    // Clicks the buttons, each by its own finger, one frame after another, all after one tick
    // and before the next; then steps through that next tick.
    void ClicksWithinOneTick(const std::vector<engine::GameObject*>& buttons, bool sameFrame) {
        StepToTheFrameBeforeATick();
        std::vector<engine::Vector2> at;
        auto clicks = std::make_shared<int>(0);  // the listeners outlive this call
        std::vector<engine::GameObject*> counted;
        for (auto* b : buttons) {
            at.push_back(ToScreen(CentreOf(b)));
            // A button listed twice gets one listener only. With two, a pair of taps would count 4
            // and not the expected 2.
            if (std::find(counted.begin(), counted.end(), b) != counted.end()) continue;
            counted.push_back(b);
            b->GetComponent<engine::Button>()->onClick.Add([clicks] { ++*clicks; });
        }

        int frames = 0;
        if (sameFrame) {
            // Each tap has its own finger number, so the touches can overlap without being taken
            // for one.
            for (size_t i = 0; i < at.size(); ++i) h->TouchDown(at[i], static_cast<int>(i));
            h->Step();
            for (size_t i = 0; i < at.size(); ++i) h->TouchUp(at[i], static_cast<int>(i));
            h->Step();
            frames = 2;
        } else {
            h->TouchDown(at[0], 0);
            // The tick runs in this step, while the finger is only down; the click comes with the
            // release, after the tick.
            h->Step();
            ++frames;
            for (size_t i = 0; i < at.size(); ++i) {
                h->TouchUp(at[i], static_cast<int>(i));
                // The next finger goes down in the frame in which the previous one lifts, which
                // saves a frame. Two taps then take three frames: press, release with press,
                // release. A third tap would need a fourth frame and fail the assert below.
                if (i + 1 < at.size()) h->TouchDown(at[i + 1], static_cast<int>(i + 1));
                h->Step();
                ++frames;
            }
        }
        ASSERT_LE(frames, 3) << "the clicks must fall between two ticks";
        // Fills up to three frames, so that the next step is the one with the tick in both
        // variants.
        for (; frames < 3; ++frames) h->Step();
        // Shows that every tap reached its button, so a missing purchase later means it was
        // refused and not that the touch went astray.
        EXPECT_EQ(*clicks, static_cast<int>(buttons.size()));
        const float before = shop->clickCheck;
        h->Step();  // the first tick after the clicks
        // The counter falls between ticks and is wound up again by one, so a higher value proves
        // that the tick ran in this step.
        EXPECT_GT(shop->clickCheck, before);
    }

    ChallengeManager* manager = nullptr;
    ChallengeShopManager* shop = nullptr;
};

TEST_F(ChallengeSceneTest, EachModeButtonSetsItsModeAndAsksForTheBattleTheMapButtonForTheMap) {
    struct Case {
        const char* button;
        CM mode;
        const char* scene;
    };
    const Case cases[] = {{"Mode5", CM::OneFiveMin, "Game"},
                          {"Mode7", CM::OneSevenMin, "Game"},
                          {"Mode10", CM::OneTenMin, "Game"},
                          {"ModeMugen", CM::OneMugen, "Game"},
                          {"ToMap", CM::TwoMugen, "Select"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Restart();
        // Starts from the map's mode with a normal battle, so the four mode buttons have to change
        // the mode to pass.
        Open([] {
            Main::challengeMode = CM::TwoMugen;
            Main::SetNormalBattle();
        });
        TapObject(Named(c.button));
        EXPECT_EQ(Main::challengeMode, c.mode);
        // Only the scene asked for is checked; the test does not wait for it to load.
        EXPECT_EQ(Fade()->GetSceneName(), c.scene);
        EXPECT_FALSE(Fade()->isStartAd);
        EXPECT_EQ(Main::isChallengeBattle(), std::string(c.scene) == "Game");
        EXPECT_EQ(Plays("button_enter"), 1);
    }
}

TEST_F(ChallengeSceneTest, ClearMarksFollowTheSavedClearsTheEndlessModeHasNone) {
    // The eight masks cover each combination of the three clears. Mask 5 is binary 101: the 5 and
    // 10 minute modes are cleared, the 7 minute one is not.
    for (int mask = 0; mask < 8; ++mask) {
        SCOPED_TRACE("cleared mask " + std::to_string(mask));
        Restart();
        const CM modes[] = {CM::OneFiveMin, CM::OneSevenMin, CM::OneTenMin};
        Open([&] {
            for (int i = 0; i < 3; ++i)
                if (mask & (1 << i)) SaveDataManager::SaveChallengeClear(modes[i]);
            // The endless mode is cleared in each round too, so its missing mark is not just for
            // want of a clear.
            SaveDataManager::SaveChallengeClear(CM::OneMugen);
        });
        // In the same order as `modes`, because one bit index is used for both.
        const engine::Ref<engine::Image>* marks[] = {&manager->clearMark5, &manager->clearMark7, &manager->clearMark10};
        for (int i = 0; i < 3; ++i) EXPECT_EQ((*marks[i])->gameObject()->activeSelf(), (mask & (1 << i)) != 0) << i;
        EXPECT_EQ(Named("ClearMark", Named("ModeMugen")), nullptr);
    }
}

TEST_F(ChallengeSceneTest, TheShopButtonShowsTheShopAndItsBackButtonTheModes) {
    // Boots by itself and not through Open, which would clear the record of the music before it
    // could be checked.
    h->Boot("Challenge");
    SaveDataManager::GotChallengeMoney(1000);
    h->Step();
    EXPECT_EQ(Plays("Challenge"), 1);  // the challenge music
    manager = engine::FindObjectOfType<ChallengeManager>();
    shop = engine::FindObjectOfType<ChallengeShopManager>();
    EXPECT_TRUE(manager->chaSelectCanvas->enabled());
    EXPECT_FALSE(manager->chaShopCanvas->enabled());
    TapObject(Named("ToShop"));
    EXPECT_EQ(manager->nextStat, ChallengeManager::ChallengeStat::Shop);
    EXPECT_FALSE(manager->chaSelectCanvas->enabled());
    EXPECT_TRUE(manager->chaShopCanvas->enabled());
    TapObject(Button(1, "LvUp"));
    // A tap only registers a wish; the purchase happens at the next click tick, and this wait is
    // long enough for one.
    h->StepSeconds(0.2);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 1);
    TapObject(Named("ToSelect"));
    EXPECT_EQ(manager->nextStat, ChallengeManager::ChallengeStat::ModeSelect);
    EXPECT_TRUE(manager->chaSelectCanvas->enabled());
    EXPECT_FALSE(manager->chaShopCanvas->enabled());
    // The shop's buttons are shielded while it is hidden.
    TapObject(Button(1, "LvUp"));
    h->StepSeconds(0.2);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 1);
    TapObject(Named("ToShop"));  // and back again
    EXPECT_TRUE(manager->chaShopCanvas->enabled());
    // Switching between modes and shop only swaps the two canvases and never asks for another
    // scene.
    EXPECT_EQ(Fade()->GetSceneName(), "");
}

TEST_F(ChallengeSceneTest, TheRowsShowTheirUpgradesInTheirOrderWithTheMoney) {
    Open([] { SaveDataManager::GotChallengeMoney(150); }, true);
    ASSERT_EQ(shop->chaShopBar.size(), 10u);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Row(i + 1)->GetShopType(), ChallengeShopManager::kRowTypes[static_cast<size_t>(i)]);
    EXPECT_EQ(shop->chaMoneyTex->text, "150");
    ChallengeShopBar* first = Row(1);
    // The label names the level on offer and not the one owned: level 0 shows "Lv.1" and level 1
    // shows "Lv.2".
    EXPECT_EQ(first->skillName->text, ChaShopData::GetShopName(SCT::MonsterHPUp) + " Lv.1");
    EXPECT_EQ(first->lvDescription->text, ChaShopData::GetShopDescription(SCT::MonsterHPUp));
    // The white button expected below depends on this, so a dearer table should stop the test
    // here.
    ASSERT_LE(HPPrice(0), 150);
    EXPECT_EQ(first->useMoney->text, std::to_string(HPPrice(0)));
    EXPECT_EQ(first->lvUpButtonPic->color, engine::Color::white());  // 150 buys it
    EXPECT_EQ(first->lvDownButtonPic->color, kGrey);                 // nothing to sell
    // Having exactly the price is enough, hence <= and not <.
    for (auto& bar : shop->chaShopBar)
        EXPECT_EQ(bar->lvUpButtonPic->color, bar->GetCost() <= 150 ? engine::Color::white() : kGrey);
}

TEST_F(ChallengeSceneTest, TwoTapsOnOneRowWithinATickBuyOneLevel) {
    Open([] { SaveDataManager::GotChallengeMoney(10000); }, true);
    ClicksWithinOneTick({Button(1, "LvUp"), Button(1, "LvUp")}, false);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 1);
    EXPECT_EQ(Money(), 10000 - HPPrice(0));
    EXPECT_EQ(Plays("challengeLvup"), 1);
    // Several ticks pass here, so a second tap that had only been kept waiting would buy now and
    // be noticed.
    h->StepSeconds(0.5);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 1);
    EXPECT_EQ(Row(1)->skillName->text, ChaShopData::GetShopName(SCT::MonsterHPUp) + " Lv.2");
    // The price has moved on to that of the next level.
    EXPECT_EQ(Row(1)->useMoney->text, std::to_string(HPPrice(1)));
    EXPECT_EQ(shop->chaMoneyTex->text, std::to_string(10000 - HPPrice(0)));
    EXPECT_EQ(Row(1)->lvDownButtonPic->color, engine::Color::white());
    EXPECT_FALSE(Row(1)->isLvUpClick);
}

TEST_F(ChallengeSceneTest, TapsOnRowsTwoAndFiveInOneTickBuyOnlyOnRowTwo) {
    Open([] { SaveDataManager::GotChallengeMoney(10000); }, true);
    // Both clicks wait for the same tick. It serves row two and drops row five's wish, so that one
    // does not buy at a later tick.
    ClicksWithinOneTick({Button(2, "LvUp"), Button(5, "LvUp")}, true);
    h->StepSeconds(0.5);
    EXPECT_EQ(Level(SCT::MonsterAtkUp), 1);
    EXPECT_EQ(Level(SCT::SkillSpeedup), 0);
    // At level 1 the refund equals the price just paid, so the row's own refund value serves for
    // the check.
    EXPECT_EQ(Money(), 10000 - Row(2)->GetRevertCost());
    EXPECT_EQ(Plays("challengeLvup"), 1);
    EXPECT_FALSE(Row(5)->isLvUpClick);
    EXPECT_EQ(Named("LvUp", Row(5)->gameObject())->transform()->localScale.x, 1.0f);  // released
}

TEST_F(ChallengeSceneTest, BuyingThenSellingLeavesMoneyAndLevelAsTheyWere) {
    Open([] { SaveDataManager::GotChallengeMoney(5000); }, true);
    // Each row is sold back to level 0 before the next one starts, so each begins with 5000 again.
    for (int row : {1, 4, 7, 10}) {
        SCOPED_TRACE("row " + std::to_string(row));
        SCT type = Row(row)->GetShopType();
        TapObject(Button(row, "LvUp"));
        // The taps are kept apart because two within one tick would buy a single level.
        h->StepSeconds(0.2);
        TapObject(Button(row, "LvUp"));
        h->StepSeconds(0.2);
        EXPECT_EQ(Level(type), 2);
        int64_t afterBuying = Money();
        TapObject(Button(row, "LvDown"));
        h->StepSeconds(0.2);
        EXPECT_EQ(Level(type), 1);
        // Going from level 2 to 1 pays back the price at index 1, which is what the step from 1 to
        // 2 had cost.
        EXPECT_EQ(Money(), afterBuying + ChaShopData::GetShopCost(1, type));
        TapObject(Button(row, "LvDown"));
        h->StepSeconds(0.2);
        EXPECT_EQ(Level(type), 0);
        EXPECT_EQ(Money(), 5000);
        TapObject(Button(row, "LvDown"));  // nothing left to sell
        h->StepSeconds(0.2);
        EXPECT_EQ(Money(), 5000);
        EXPECT_EQ(Row(row)->skillName->text, ChaShopData::GetShopName(type) + " Lv.1");
    }
    // Four rows with two purchases and two sales each make 8 of both. The third sale tap on each
    // row finds nothing to sell and adds no sound.
    EXPECT_EQ(Plays("challengeLvup"), 8);
    EXPECT_EQ(Plays("challengeLvdown"), 8);
    EXPECT_EQ(shop->chaMoneyTex->text, "5000");
}

TEST_F(ChallengeSceneTest, TooLittleMoneyPlaysTheErrorSoundAndChangesNothing) {
    // One unit short of the first price, the closest case that must still be refused.
    Open([] { SaveDataManager::GotChallengeMoney(HPPrice(0) - 1); }, true);
    EXPECT_EQ(Row(1)->lvUpButtonPic->color, kGrey);
    TapObject(Button(1, "LvUp"));
    h->StepSeconds(0.2);
    EXPECT_EQ(Plays("button_error"), 1);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 0);
    EXPECT_EQ(Money(), HPPrice(0) - 1);
    EXPECT_EQ(Row(1)->useMoney->text, std::to_string(HPPrice(0)));
}

TEST_F(ChallengeSceneTest, AMaxedRowShowsItsEndTakesNoMoreAndCanStillBeSold) {
    Open([] {
        SaveDataManager::GotChallengeMoney(1000000);
        // Raises the level without taking money, so the full million is still there when the shop
        // opens.
        SaveDataManager::LvupToChallengeSkill(SCT::MonsterHPUp, 20);  // the table's last level
    }, true);
    ChallengeShopBar* bar = Row(1);
    EXPECT_EQ(bar->useMoney->text, "---");
    EXPECT_EQ(bar->skillName->text, ChaShopData::GetShopName(SCT::MonsterHPUp) + " Max");
    EXPECT_EQ(bar->lvUpButtonPic->color, kGrey);
    // With the largest possible number as its price, a full row can never look affordable.
    EXPECT_EQ(bar->GetCost(), std::numeric_limits<int64_t>::max());
    TapObject(Button(1, "LvUp"));
    h->StepSeconds(0.2);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 20);
    // A full row ignores the tap silently, whereas a lack of money plays the error sound.
    EXPECT_EQ(Plays("challengeLvup") + Plays("button_error"), 0);
    TapObject(Button(1, "LvDown"));
    h->StepSeconds(0.2);
    EXPECT_EQ(Level(SCT::MonsterHPUp), 19);
    // The 20th level was bought at the price with index 19, so that is the refund.
    EXPECT_EQ(Money(), 1000000 + ChaShopData::GetShopCost(19, SCT::MonsterHPUp));
    EXPECT_EQ(bar->skillName->text, ChaShopData::GetShopName(SCT::MonsterHPUp) + " Lv.20");
    EXPECT_EQ(bar->lvUpButtonPic->color, engine::Color::white());
}

TEST_F(ChallengeSceneTest, ARowBeyondTheTenthShowsNothingAndIgnoresItsButtons) {
    ChallengeShopBar* extra = nullptr;
    // The row is added before the scene starts, so that the shop treats it like the built ones.
    // Its labels begin as "?", which lets the test see that they are blanked.
    Open([&] {
        SaveDataManager::GotChallengeMoney(10000);
        auto* s = engine::FindObjectOfType<ChallengeShopManager>();
        auto* go = engine::GameObject::Create("ShopRow11", s->transform());
        extra = go->AddComponent<ChallengeShopBar>();
        extra->skillName = ScreenUi::Label(go->transform(), "Name", {0, -520}, {400, 40}, "?", 20, engine::Color::white());
        extra->useMoney = ScreenUi::Label(go->transform(), "Price", {0, -560}, {400, 40}, "?", 20, engine::Color::white());
        // Becomes index 10, one past the ten rows that have an upgrade.
        s->chaShopBar.push_back(extra);
    }, true);
    EXPECT_EQ(extra->GetShopType(), SCT::None);
    EXPECT_EQ(extra->skillName->text, "");
    EXPECT_EQ(extra->useMoney->text, "");
    // Called directly, because this row was given no buttons to tap.
    extra->OnLvup();
    extra->OnLvdown();
    EXPECT_FALSE(extra->isLvUpClick);
    EXPECT_FALSE(extra->isLvDownClick);
    h->StepSeconds(0.3);
    EXPECT_EQ(Money(), 10000);
    EXPECT_EQ(Level(SCT::None), 0);
}

TEST_F(ChallengeSceneTest, PricesShowSixtyFourBitNumbersInFull) {
    // The first is 2^32 and would become 0 if cut to 32 bits. The second is 2^53 + 1, which a
    // double rounds to 9007199254740992.
    for (int64_t price : {int64_t{4294967296}, int64_t{9007199254740993}, int64_t{999999999999}}) {
        SCOPED_TRACE(price);
        Restart();
        Open([&] {
            // The price at level 0 is stored at index 1 of the first upgrade. It has to change
            // after the tables are loaded and before the rows are drawn.
            ChaShopData::cShops.at(0).lvs.at(1) = price;
            SaveDataManager::GotChallengeMoney(SaveDataManager::CHALLENGE_MONEY_MAX);
        }, true);
        EXPECT_EQ(Row(1)->useMoney->text, std::to_string(price));
        EXPECT_EQ(Row(1)->GetCost(), price);
        // Money stops at its maximum, so a price above that stays grey even for the richest
        // player.
        EXPECT_EQ(Row(1)->lvUpButtonPic->color, price <= SaveDataManager::CHALLENGE_MONEY_MAX ? engine::Color::white() : kGrey);
    }
}

// docs/challenge_shop.png: the shop with some levels bought.
TEST_F(ChallengeSceneTest, ScreenshotOfTheShop) {
    // The levels are set directly and cost nothing, so the picture shows the full 1850 beside rows
    // at different levels.
    Open([] {
        SaveDataManager::GotChallengeMoney(1850);
        SaveDataManager::LvupToChallengeSkill(SCT::MonsterHPUp, 3);
        SaveDataManager::LvupToChallengeSkill(SCT::FoodSpawnSpd, 1);
        SaveDataManager::LvupToChallengeSkill(SCT::MonsterAtkUp, 20);
    }, true);
    Screenshot("QP_CHALLENGE_SHOP_PNG", "challenge_shop.png");
}

}  // namespace
