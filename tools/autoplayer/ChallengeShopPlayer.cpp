/*
 * Spends the challenge money one upgrade at a time: it opens the shop, taps the cheapest row that
 * qualifies until none is left, then returns to the mode selection. A purchase is recognised only
 * by the saved money going down. A type whose tap did not lower it is put in refused_, which the
 * search skips, so a failing row cannot hold the loop forever.
 */
#include "ChallengeShopPlayer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/common/state/SaveDataManager.h"
#include "game/screens/challenge/ChallengeManager.h"
#include "game/screens/challenge/ChallengeShopBar.h"
#include "game/screens/challenge/ChallengeShopManager.h"

using ST = Constants::ShopChallengeType;
using Stat = ChallengeManager::ChallengeStat;

bool ChallengeShopPlayer::Useful(ST type) { return type != ST::None && type != ST::EnemyAllUp; }

std::vector<ST> ChallengeShopPlayer::BuyGreedily() {
    std::vector<ST> bought;
    refused_.clear();
    screen_ = engine::FindObjectOfType<ChallengeManager>();
    shop_ = engine::FindObjectOfType<ChallengeShopManager>();
    // Asked before the shop is opened, so that no taps are spent when nothing can be bought.
    if (!screen_ || !shop_ || !Cheapest()) return bought;
    if (!ShowShop(true)) return bought;
    hand_.Wait(6);
    while (ChallengeShopBar* bar = Cheapest()) {
        const ST type = bar->GetShopType();
        if (Buy(bar))
            bought.push_back(type);
        else
            refused_.push_back(type);
    }
    ShowShop(false);
    return bought;
}

// Answers at once when the wanted view already shows; otherwise it makes up to 20 tries, waiting
// 15 frames after a tap that could not land.
bool ChallengeShopPlayer::ShowShop(bool shop) {
    const Stat want = shop ? Stat::Shop : Stat::ModeSelect;
    for (int tries = 0; tries < 20 && screen_->chaStat != want; ++tries)
        if (!hand_.TapNamed(shop ? "ToShop" : "ToSelect")) hand_.Wait(15);
    return screen_->chaStat == want;
}

ChallengeShopBar* ChallengeShopPlayer::Cheapest() const {
    ChallengeShopBar* best = nullptr;
    const int64_t money = SaveDataManager::CurrentChallengeMoney();
    for (auto& ref : shop_->chaShopBar) {
        ChallengeShopBar* bar = ref.get();
        if (!bar || !bar->isCanBuy || !Useful(bar->GetShopType())) continue;
        if (std::find(refused_.begin(), refused_.end(), bar->GetShopType()) != refused_.end()) continue;
        if (bar->GetCost() > money) continue;
        // With 100 to spend and costs of 120, 80 and 50, the row at 50 is chosen.
        if (!best || bar->GetCost() < best->GetCost()) best = bar;
    }
    return best;
}

// The row's up button records the click; the shop buys at its next tick (every 0.1 s).
bool ChallengeShopPlayer::Buy(ChallengeShopBar* bar) {
    const int64_t before = SaveDataManager::CurrentChallengeMoney();
    if (!hand_.TapNamed("LvUp", bar->gameObject())) return false;
    // Waits at most 15 frames for the money to drop.
    hand_.WaitUntil([&] { return SaveDataManager::CurrentChallengeMoney() < before; }, 15);
    return SaveDataManager::CurrentChallengeMoney() < before;
}
