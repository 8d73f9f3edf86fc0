/*
 * Shows one upgrade's state and records clicks as flags. ShopTypeSet picks the upgrade and
 * BarUpdate derives name, price and button colours from its saved level. The reset methods clear a
 * recorded click and release the button's animation.
 */
#include "game/screens/challenge/ChallengeShopBar.h"

#include <limits>
#include <string>

#include "game/common/tables/ChaShopData.h"
#include "game/common/state/SaveDataManager.h"

namespace {
const engine::Color kGrey(0.5f, 0.5f, 0.5f, 1);
}  // namespace

void ChallengeShopBar::OnLvup() {
    // isCanBuy means that a further level exists; it does not compare the price with the player's
    // money.
    if (!HasType() || !isCanBuy) return;
    isLvUpClick = true;
    if (lvupButtonAnim) lvupButtonAnim->PushButton();
}

void ChallengeShopBar::OnLvdown() {
    if (!HasType() || !isCanLvDown()) return;
    isLvDownClick = true;
    if (lvdownButtonAnim) lvdownButtonAnim->PushButton();
}

void ChallengeShopBar::BarUpdate() {
    if (!HasType()) {
        isCanBuy = false;
        // The largest value stands for "no price", so a comparison with the player's money fails
        // in practice.
        setCost = std::numeric_limits<int64_t>::max();
        for (auto* t : {skillName.get(), lvDescription.get(), useMoney.get()})
            if (t) t->text.clear();
        if (lvUpButtonPic) lvUpButtonPic->color = kGrey;
        if (lvDownButtonPic) lvDownButtonPic->color = kGrey;
        return;
    }
    int level = ChaShopData::LvCheck(shopType);
    setCost = ChaShopData::GetShopCost(level, shopType);
    if (lvDownButtonPic) lvDownButtonPic->color = level > 0 ? engine::Color::white() : kGrey;
    const std::string name = ChaShopData::GetShopName(shopType);
    // A cost of zero or less marks the top level. Selling stays possible, since the down button
    // was coloured from the level above.
    if (setCost <= 0) {
        isCanBuy = false;
        if (useMoney) useMoney->text = "---";
        setCost = std::numeric_limits<int64_t>::max();
        if (skillName) skillName->text = name + " Max";
        if (lvUpButtonPic) lvUpButtonPic->color = kGrey;
        if (lvDescription) lvDescription->text = ChaShopData::GetShopDescription(shopType);
        return;
    }
    isCanBuy = true;
    if (useMoney) useMoney->text = std::to_string(setCost);
    // At level 2 the row reads "Lv.3" and shows the cost looked up with 2.
    if (skillName) skillName->text = name + " Lv." + std::to_string(level + 1);
    if (lvDescription) lvDescription->text = ChaShopData::GetShopDescription(shopType);
    CheckToBuyButtonChange();
}

// Changes the colour alone, so it can be called whenever the money changes.
void ChallengeShopBar::CheckToBuyButtonChange() {
    if (!lvUpButtonPic) return;
    bool affordable = HasType() && SaveDataManager::CurrentChallengeMoney() >= setCost;
    lvUpButtonPic->color = affordable ? engine::Color::white() : kGrey;
}

void ChallengeShopBar::LvupReset() {
    isLvUpClick = false;
    if (lvupButtonAnim) lvupButtonAnim->OutButton();
}

void ChallengeShopBar::LvdownReset() {
    isLvDownClick = false;
    if (lvdownButtonAnim) lvdownButtonAnim->OutButton();
}

bool ChallengeShopBar::isCanLvDown() const { return ChaShopData::LvCheck(shopType) > 0; }

// At level 3 this looks up the cost for 2, the price of the step from 2 to 3. Call it only when
// isCanLvDown is true, or the lookup gets -1.
int64_t ChallengeShopBar::GetRevertCost() const {
    return ChaShopData::GetShopCost(ChaShopData::LvCheck(shopType) - 1, shopType);
}

void ChallengeShopBar::ShopTypeSet(Constants::ShopChallengeType setType) {
    shopType = setType;
    BarUpdate();
}
