// The power-up screen of the map scene: its cards, the detail, purchases and refusals.
#include "SelectFixture.h"
#include "engine/tween/Tweens.h"
#include "game/common/tables/PowerUpData.h"

namespace {

using PT = Constants::PowerupType;
using CID = Constants::CharacterID;

// The tests of the power-up screen reach it the way a player does, through the controller's mode
// change, and then read `shop`, which Open has found. Cards are named by their index in powCards,
// and sounds count from the end of OpenShop, which clears the recorded events.
class PowerupScreenTest : public SelectFixture {
protected:
    // The map scene switched to the power-up screen, with `money` saved.
    void OpenShop(uint32_t money, const std::function<void()>& more = {}) {
        // The setup runs after the boot and before the first step, so money, levels and unlocked
        // monsters are already saved when the screen builds its cards. `more` comes last and can
        // add to the cleared stages.
        Open([&] {
            ClearUpTo(1, 3);
            SaveDataManager::GotMagicPower(money);
            if (more) more();
        });
        ctl->OpenPowerupMode();
        // The mode changes at the end of the wipe, while the shop object is switched on at its
        // middle, so waiting for the mode makes sure the wipe is over.
        ASSERT_TRUE(h->StepUntil([&] { return ctl->currentMode == StageSelectManager::SelectMode::PowerUp; }, 60));
        h->StepSeconds(1.5);  // the cards have come in
        Audio().ClearEvents();
    }
    PowerupCard* Card(size_t k) const { return shop->powCards.at(k).get(); }
    // Taps a card and waits for the bat to bring the detail.
    void OpenDetail(size_t k) {
        TapObject(Card(k)->gameObject());
        h->StepSeconds(1.3);
    }
    // True when no button can be pressed. A false result says that at least one is usable, not
    // that all are.
    bool ButtonsLocked() const {
        for (auto& b : shop->screenMoveButtons)
            if (b->interactable) return false;
        return true;
    }
};

TEST_F(PowerupScreenTest, TheCardsFollowTheUnlockedMonstersInTheirOrder) {
    OpenShop(0, [] { SaveDataManager::SaveToMonsterMerge(CID::Golem, 1); });
    // Two general upgrades come first, then a merge and a base-power card for each monster: 2 + 4
    // * 2 = 10. The golem's pair depends on the merge level saved in the setup.
    const PT expected[] = {PT::RespawnTimeCut, PT::MaouPotHP,     PT::SlimeMergeUp,   PT::SlimeBasePowUp,   PT::SkeltonMergeUp,
                           PT::SkeltonBasePowUp, PT::KinokoMergeUp, PT::KinokoBasePowUp, PT::GolemMergeUp, PT::GolemBasePowUp};
    ASSERT_EQ(shop->powCards.size(), 10u);
    for (size_t k = 0; k < 10; ++k) {
        EXPECT_EQ(Card(k)->currentType, expected[k]) << k;
        engine::Vector3 p = Card(k)->transform()->localPosition;
        // The cards fill two columns row by row: card 5 stands in column 5 % 2 = 1 and row 5 / 2 =
        // 2.
        EXPECT_FLOAT_EQ(p.x, shop->basePoint.x + shop->cardDistance.x * static_cast<float>(k % 2)) << k;
        EXPECT_FLOAT_EQ(p.y, shop->basePoint.y + shop->cardDistance.y * static_cast<float>(k / 2)) << k;
        EXPECT_EQ(Card(k)->powerupName->text, PowerUpData::GetName(expected[k])) << k;
    }
}

TEST_F(PowerupScreenTest, ACardTapFliesTheBatAndOpensTheDetailOnlyForANewCard) {
    OpenShop(0);
    OpenDetail(1);
    EXPECT_EQ(Plays("koumori"), 1);
    PowerUpSelected* detail = shop->powupSelected.get();
    ASSERT_TRUE(detail->gameObject()->activeSelf());
    EXPECT_EQ(detail->selectPowerup, PT::MaouPotHP);
    EXPECT_EQ(detail->powerupUseGold->text, std::to_string(PowerUpData::BuyToCost(PT::MaouPotHP)));
    EXPECT_FALSE(detail->isCanBuy);
    // Closed, the same card opens nothing until another card was asked for.
    detail->OnClosePop(true);
    h->Step(10);
    Audio().ClearEvents();
    OpenDetail(1);
    EXPECT_EQ(Plays("koumori"), 0);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    // Another card ends the block, and the count is 1 because the events were cleared after the
    // close.
    OpenDetail(0);
    EXPECT_EQ(Plays("koumori"), 1);
    EXPECT_EQ(detail->selectPowerup, PT::RespawnTimeCut);
}

TEST_F(PowerupScreenTest, BuyingWithExactlyThePricePaysStoresTheLevelAndLocksTheButtonsUntilTheStudyEnds) {
    // OpenShop needs the price as the money to save before the scene boots, so the table is loaded
    // here by hand.
    const uint32_t price = [] {
        PowerUpData::Load();
        return PowerUpData::BuyToCost(PT::RespawnTimeCut);
    }();
    ASSERT_GT(price, 0u);
    OpenShop(price);
    // Money equal to the price is enough: white is the look of a card that can be paid.
    EXPECT_EQ(Card(0)->useMP->color, engine::Color::white());
    OpenDetail(0);
    PowerUpSelected* detail = shop->powupSelected.get();
    ASSERT_TRUE(detail->isCanBuy);
    detail->OnBuy();
    EXPECT_EQ(Plays("store_buy"), 1);
    EXPECT_FALSE(detail->gameObject()->activeSelf());
    h->Step();
    EXPECT_EQ(SaveDataManager::CurrentMoney(), 0u);
    EXPECT_EQ(SaveDataManager::RespawnTimeCutLv(), 1u);
    EXPECT_TRUE(ButtonsLocked());
    EXPECT_EQ(shop->currentAnimStat, PowerupManager::BoughtAnimationStat::BatMove);
    // The counter has run down by now but the buttons are still locked, so the lock lasts longer
    // than the counting.
    h->StepSeconds(1.2);
    EXPECT_EQ(ctl->shojiMP->magicPowerText->text, "0");
    EXPECT_TRUE(ButtonsLocked());
    // isBought stays set through the whole purchase animation; once it drops, the buttons must be
    // free again.
    ASSERT_TRUE(h->StepUntil([&] { return !detail->isBought; }, 200));
    EXPECT_FALSE(ButtonsLocked());
    EXPECT_EQ(Plays("store_hirameki"), 2);
    EXPECT_EQ(shop->currentAnimStat, PowerupManager::BoughtAnimationStat::None);
    // The price is asked for again after the purchase, so the card must have refreshed its text.
    // With 0 left it also takes the refusal colour.
    EXPECT_EQ(Card(0)->useMP->text, std::to_string(PowerUpData::BuyToCost(PT::RespawnTimeCut)));
    EXPECT_EQ(Card(0)->useMP->color, PowerupCard::kCannotBuyColor);
}

TEST_F(PowerupScreenTest, ARefusedPurchaseShakesWithTheErrorSoundAndLeavesTheSaveUntouched) {
    PowerUpData::Load();
    const uint32_t price = PowerUpData::BuyToCost(PT::MaouPotHP);
    // One short of the price is the smallest sum that must be refused.
    OpenShop(price - 1);
    OpenDetail(1);
    PowerUpSelected* detail = shop->powupSelected.get();
    // Taken before the purchase, because the shake moves this same transform and has to bring it
    // back here.
    engine::Vector3 rest = detail->transform()->localPosition;
    detail->OnBuy();
    EXPECT_EQ(Plays("button_error"), 1);
    // Pausing returns how many tweens it met, which proves that exactly one shake runs. It has to
    // be resumed afterwards, or the popup would stay frozen off its rest position.
    EXPECT_EQ(engine::Tweens::PauseById(PowerUpSelected::kCannotBuyTween), 1);
    engine::Tweens::PlayById(PowerUpSelected::kCannotBuyTween);
    h->StepSeconds(1.2);
    EXPECT_FALSE(detail->isBought);
    EXPECT_EQ(detail->transform()->localPosition, rest);
    EXPECT_EQ(SaveDataManager::CurrentMoney(), price - 1);
    EXPECT_EQ(SaveDataManager::HPUpLv(), 0u);
    EXPECT_FALSE(ButtonsLocked());
}

TEST_F(PowerupScreenTest, AMaxedCardShowsItsMaxLookAndIgnoresTaps) {
    OpenShop(0, [] { SaveDataManager::LvupToPowerup(PT::RespawnTimeCut, 9); });
    PowerupCard* card = Card(0);
    EXPECT_TRUE(card->isMaxBought);
    EXPECT_EQ(card->backBase->sprite, card->backMax);
    EXPECT_EQ(card->pLv->lvImage->sprite, card->pLv->lvMax);
    EXPECT_FALSE(card->useMP->enabled());
    // OpenDetail also waits 1.3 s after the tap, so a bat that started late would still be
    // noticed.
    OpenDetail(0);
    EXPECT_EQ(Plays("koumori"), 0);
    EXPECT_FALSE(shop->powupSelected->gameObject()->activeSelf());
}

// Draws the power-up screen after its wipe for docs/powerups.png.
TEST_F(PowerupScreenTest, Screenshot) {
    OpenShop(1234, [] { SaveDataManager::SaveToMonsterMerge(CID::Golem, 1); });
    Screenshot("QP_POWERUPS_PNG", "powerups.png");
}

}  // namespace
