/*
 * Spends the player's money on power-ups by touching the map scene's own buttons and cards.
 * BuyGreedily finds the scene's controller, switches to the power-up screen and then repeats one
 * cycle: pick the cheapest card, scroll it within reach, tap it and buy it from its detail. The
 * helpers use the stored controller without testing it, so it must be set before they run. Types
 * that failed are remembered for the rest of the call.
 */
#include "ShopPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/ScrollRect.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/PowerUpData.h"
#include "game/screens/powerups/PowerUpSelected.h"
#include "game/screens/powerups/PowerupCard.h"
#include "game/screens/powerups/PowerupManager.h"
#include "game/screens/stageselect/StageSelectManager.h"

using PT = Constants::PowerupType;
using Mode = StageSelectManager::SelectMode;

std::vector<PT> ShopPlayer::BuyGreedily() {
    std::vector<PT> bought;
    refused_.clear();
    ctl_ = engine::FindObjectOfType<StageSelectManager>();
    if (!ctl_ || !ctl_->popPowUp) return bought;
    // Looked up before any touch, so a visit with nothing affordable leaves the map as it is.
    if (!Cheapest()) return bought;
    if (!SwitchMode("PowerupModeButton", static_cast<int>(Mode::PowerUp))) return bought;
    hand_.Wait(45);  // the cards come in
    // Each pass either lowers the money or adds a refused type, so the loop runs out. With 100
    // money and prices 30 and 50, the 30 is bought first and the next search has 70 to spend.
    while (PowerupCard* card = Cheapest()) {
        const PT type = card->currentType;
        if (Bring(card) && Buy(card))
            bought.push_back(type);
        else
            refused_.push_back(type);
    }
    SwitchMode("MapModeButton", static_cast<int>(Mode::Select));
    return bought;
}

bool ShopPlayer::SwitchMode(const char* button, int mode) {
    const Mode want = static_cast<Mode>(mode);
    for (int tries = 0; tries < 20 && ctl_->currentMode != want; ++tries) {
        if (!hand_.TapNamed(button)) {
            hand_.Wait(15);
            continue;
        }
        // When the mode has not changed within 90 frames, the loop taps the button again.
        hand_.WaitUntil([&] { return ctl_->currentMode == want; }, 90);
    }
    return ctl_->currentMode == want;
}

PowerupCard* ShopPlayer::Cheapest() const {
    PowerupCard* best = nullptr;
    uint32_t bestPrice = 0;
    const uint32_t money = SaveDataManager::CurrentMoney();
    for (auto& ref : ctl_->popPowUp->powCards) {
        PowerupCard* card = ref.get();
        if (!card) continue;
        const PT type = card->currentType;
        if (std::find(refused_.begin(), refused_.end(), type) != refused_.end()) continue;
        const uint32_t price = PowerUpData::BuyToCost(type);
        if (price == 0 || price > money) continue;
        // The strict comparison keeps the earlier card of the list when two prices are equal.
        if (!best || price < bestPrice) best = card, bestPrice = price;
    }
    return best;
}

// Scrolls the card list by drags until a touch reaches the card.
bool ShopPlayer::Bring(PowerupCard* card) {
    engine::ScrollRect* scroll = ctl_->popPowUp->sRect.get();
    for (int tries = 0; tries < 12; ++tries) {
        if (PlayerHand::Reachable(card->gameObject())) return true;
        if (!scroll || !scroll->viewport()) return false;
        const engine::Vector2 centre = PlayerHand::ScreenOf(scroll->viewport()->gameObject());
        const engine::Vector2 at = PlayerHand::ScreenOf(card->gameObject());
        // Content moves with the finger: a card below the centre comes up by a drag upwards.
        const float step = std::clamp(centre.y - at.y, -250.0f, 250.0f);
        hand_.Down(centre);
        for (int i = 1; i <= 5; ++i) hand_.Move({centre.x, centre.y - step * static_cast<float>(i) / 5.0f});
        hand_.Wait(6);
        hand_.Up({centre.x, centre.y - step});
        hand_.Wait(30);
    }
    // The loop tests before each drag, so the result of the twelfth is tested here.
    return PlayerHand::Reachable(card->gameObject());
}

bool ShopPlayer::Buy(PowerupCard* card) {
    PowerupManager* shop = ctl_->popPowUp.get();
    PowerUpSelected* detail = shop->powupSelected.get();
    const PT type = card->currentType;
    const uint32_t before = SaveDataManager::CurrentMoney();
    hand_.TapIfReachable(card->gameObject());
    // The bat flies the recipe over and the detail opens.
    if (!hand_.WaitUntil([&] { return detail->gameObject()->activeSelf() && detail->selectPowerup == type; }, 90))
        return false;
    hand_.Wait(12);
    engine::GameObject* buy = PlayerHand::Named("BuyButton", detail->gameObject());
    if (!hand_.WaitUntil([&] { return PlayerHand::Reachable(buy); }, 30) || !hand_.TapIfReachable(buy)) return false;
    // A timeout here is not yet a failure: the money below decides whether the purchase counted.
    hand_.WaitUntil([&] { return !detail->isBought && shop->currentAnimStat == PowerupManager::BoughtAnimationStat::None; },
                    30 * 10);
    hand_.Wait(3);
    return SaveDataManager::CurrentMoney() < before;
}
