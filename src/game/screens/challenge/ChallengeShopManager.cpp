/*
 * Turns recorded row clicks into purchases and refunds. Start gives each row its type before that
 * row's first BarUpdate, and FixedUpdate then polls the rows' click flags through ClickTick. A
 * tick moves challenge money in SaveDataManager, changes the level in ChaShopData and redraws from
 * the result, so the save has to change before the display does.
 */
#include "game/screens/challenge/ChallengeShopManager.h"

#include <string>

#include "engine/core/Time.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/state/SaveDataManager.h"

void ChallengeShopManager::Start() {
    if (buttonSizeCheck) buttonSize = buttonSizeCheck->preferredSize() * 0.005f;
    for (size_t i = 0; i < chaShopBar.size(); ++i) {
        ChallengeShopBar* bar = chaShopBar[i].get();
        if (!bar) continue;
        bar->shopType = i < kRowTypes.size() ? kRowTypes[i] : Constants::ShopChallengeType::None;
        bar->BarUpdate();
    }
    ShowMoney();
}

void ChallengeShopManager::FixedUpdate() {
    clickCheck -= engine::Time::deltaTime;
    if (clickCheck > 0) return;
    // The wait is set afresh, not carried over, so ticks are never closer than 0.1 s and a long
    // frame causes no burst.
    clickCheck = 0.1f;
    ClickTick();
}

void ChallengeShopManager::ClickTick() {
    ChallengeShopBar* chosen = nullptr;
    bool up = false;
    for (auto& ref : chaShopBar) {
        ChallengeShopBar* bar = ref.get();
        if (!bar) continue;
        if (!chosen && (bar->isLvUpClick || bar->isLvDownClick)) {
            chosen = bar;
            up = bar->isLvUpClick;
        }
        // Rows after the chosen one are cleared too, or their clicks would buy something on the
        // next tick.
        bar->LvupReset();
        bar->LvdownReset();
    }
    if (!chosen || !chosen->HasType()) return;

    const auto type = chosen->GetShopType();
    if (up) {
        int64_t cost = chosen->GetCost();
        if (SaveDataManager::CurrentChallengeMoney() < cost) {
            if (soundM) soundM->SECantBuy();
            return;
        }
        if (soundM) soundM->SEChallengeLvup();
        SaveDataManager::UseChallengeMoney(cost);
        ChaShopData::ShopBuyToLvup(type);
    } else {
        if (!chosen->isCanLvDown()) return;
        if (soundM) soundM->SEChallengeLvdown();
        SaveDataManager::GotChallengeMoney(chosen->GetRevertCost());
        ChaShopData::ShopRevertBuyToLvdown(type);
    }
    ShowMoney();
    chosen->BarUpdate();
    // The balance has changed, so what the other rows can afford may have changed with it.
    for (auto& ref : chaShopBar)
        if (ref) ref->CheckToBuyButtonChange();
}

void ChallengeShopManager::ShowMoney() {
    if (chaMoneyTex) chaMoneyTex->text = std::to_string(SaveDataManager::CurrentChallengeMoney());
}
