/*
 * Runs the power-up screen: it lays out the cards, opens the details of a tapped card and carries
 * out a purchase. Update handles presses on the cards, while FixedUpdate either opens details or,
 * once the popup has set isBought, advances the purchase by one step. The purchase is a small
 * state machine that waits on flags set by the two figures' animations. The card list is filled in
 * Start, so SetActive and BuyCanUpdate check isInit before touching it.
 */
#include "game/screens/powerups/PowerupManager.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/world/Camera.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/PowerUpData.h"

using PT = Constants::PowerupType;
using CID = Constants::CharacterID;
using AP = PowerUpAnimations::AnimationPattern;

// The order is the grid order, read in rows of two. Unlocked monsters are added in pairs, so each
// one's merge upgrade stays in the left column and its base power in the right.
std::vector<PT> PowerupManager::CardOrder() {
    std::vector<PT> order{PT::RespawnTimeCut, PT::MaouPotHP,      PT::SlimeMergeUp,  PT::SlimeBasePowUp,
                          PT::SkeltonMergeUp, PT::SkeltonBasePowUp, PT::KinokoMergeUp, PT::KinokoBasePowUp};
    if (SaveDataManager::isUnlockMonster(CID::Golem)) order.insert(order.end(), {PT::GolemMergeUp, PT::GolemBasePowUp});
    if (SaveDataManager::isUnlockMonster(CID::Witch)) order.insert(order.end(), {PT::WitchMergeUp, PT::WitchBasePowUp});
    if (SaveDataManager::isUnlockMonster(CID::Dragon))
        order.insert(order.end(), {PT::DragonMergeUp, PT::DragonBasePowUp});
    return order;
}

// Both waits are counted down by one per FixedUpdate step.
void PowerupManager::Awake() {
    ANIM_WAIT_STUDYEND = Main::fps;
    ANIM_WAIT_END = Main::fps;
}

void PowerupManager::Start() {
    isInit = true;
    if (maouAnim) maouAnim->Init();
    if (batAnim) batAnim->Init();
    if (scrollHide) hideColor = scrollHide->color;
    if (batAnim) batAnim->AnimChange(AP::BatWait);

    // The scene's first three cards serve as the ruler: the right one gives the column spacing and
    // the lower one the row spacing.
    if (basePowCard) {
        engine::Vector3 b = basePowCard->transform()->localPosition;
        basePoint = {b.x, b.y};
        if (rightPowCard) cardDistance.x = rightPowCard->transform()->localPosition.x - b.x;
        if (downPowCard) cardDistance.y = downPowCard->transform()->localPosition.y - b.y;
    }
    powCards.clear();
    // These cards take the first places, in this order, before further ones are built.
    for (auto* c : {basePowCard.get(), rightPowCard.get(), downPowCard.get()})
        if (c) powCards.emplace_back(c);

    std::vector<PT> order = CardOrder();
    for (size_t k = 0; k < order.size(); ++k) {
        if (k >= powCards.size()) {
            PowerupCard* made = cardBuilder && container ? cardBuilder(container->transform()) : nullptr;
            if (!made) {
                engine::Log::Error("PowerupManager: no card could be made for place " + std::to_string(k + 1));
                // Stops here because places are filled in order; the types left over get no card.
                break;
            }
            powCards.emplace_back(made);
        }
        PowerupCard* card = powCards[k].get();
        card->ChangeToCard(order[k]);
        // Column is k % 2 and row is k / 2, so k = 5 lands in the right column of the third row.
        card->transform()->localPosition = {basePoint.x + cardDistance.x * static_cast<float>(k % 2),
                                            basePoint.y + cardDistance.y * static_cast<float>(k / 2), 0};
    }
    if (sizeCheck) {
        engine::Vector2 s = sizeCheck->rectTransform()->sizeDelta;
        // Half extents for CheckCollision, scaled by 0.01 to match world positions: a width of 300
        // gives 1.5.
        cardSize = {s.x * 0.01f * 0.5f, s.y * 0.01f * 0.5f};
    }
}

// Closes the popup without a sound on showing as well as on hiding. Shown before Start has run, it
// leaves the entry animation to be played by OpenCardDetails, as there may be no cards yet.
void PowerupManager::SetActive(bool show) {
    if (powupSelected) powupSelected->OnClosePop(false);
    gameObject()->SetActive(show);
    isActive = show;
    if (show) {
        if (isInit)
            CardAnimation();
        else
            isCardAnimation = true;
    } else {
        // Forgets the last opened type, so the same card can be opened again on the next visit.
        currentType = PT::None;
        if (batAnim) batAnim->AnimChange(AP::BatWait);
    }
}

void PowerupManager::BuyCanUpdate() {
    if (!isInit) return;
    for (auto& c : powCards)
        if (c) c->CardUpdate(c->currentType);
}

// Fades scrollHide over the lowest tenth of the scroll range: a position of 0.05 gives an alpha of
// 0.5.
void PowerupManager::ScrollUpdate() {
    if (!sRect || !scrollHide) return;
    float pos = sRect->verticalNormalizedPosition();
    // isVisHide marks the fully shown state, in which the colour is left alone until the position
    // drops to 0.1 or below.
    if (!isVisHide) {
        scrollHide->color = {hideColor.r, hideColor.g, hideColor.b, std::min(1.0f, std::max(0.0f, pos / 0.1f))};
        if (pos > 0.1f) {
            scrollHide->color.a = 1;
            isVisHide = true;
        }
    } else if (pos <= 0.1f) {
        isVisHide = false;
        scrollHide->color = {hideColor.r, hideColor.g, hideColor.b, std::max(0.0f, pos / 0.1f)};
    }
}

void PowerupManager::ChangeButtonActive(bool active) {
    for (auto& b : screenMoveButtons)
        if (b) b->SetInteractable(active);
    for (auto& c : powCards) {
        if (!c) continue;
        if (c->button) c->button->SetInteractable(active);
        c->SetButtonVis(active);
    }
}

void PowerupManager::CardAnimation() {
    isCardAnimation = false;
    // The delay grows by row, so both cards of a row come in together: 0.6 s for the first, 0.7 s
    // for the second.
    for (size_t k = 0; k < powCards.size(); ++k)
        if (powCards[k]) powCards[k]->OpendAnimation(0.6f + 0.1f * static_cast<float>(k / 2));
}

engine::Vector3 PowerupManager::PointerWorld() const {
    engine::Vector2 p = engine::Input::mousePosition();
    engine::Camera* cam = engine::Camera::main();
    // With no main camera the screen position is returned unchanged.
    return cam ? cam->ScreenToWorldPoint({p.x, p.y, 0}) : engine::Vector3{p.x, p.y, 0};
}

// Treats the card's position as its centre. The bounds are strict, so a pointer exactly on the
// edge misses.
bool PowerupManager::CheckCollision(const PowerupCard* pCard, engine::Vector3 cursor) const {
    if (!pCard) return false;
    engine::Vector3 c = pCard->transform()->position();
    return c.x - cardSize.x < cursor.x && cursor.x < c.x + cardSize.x && c.y - cardSize.y < cursor.y &&
           cursor.y < c.y + cardSize.y;
}

void PowerupManager::CardSelectReset() {
    if (hitCard && hitCard->buttonAnim) hitCard->buttonAnim->OutButton();
    hitCard = nullptr;
    isItemTap = false;
}

void PowerupManager::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        engine::Vector3 cursor = PointerWorld();
        for (auto& c : powCards) {
            if (!c || !CheckCollision(c.get(), cursor)) continue;
            if (c->buttonAnim) c->buttonAnim->PushButton();
            // Remembered so that CardSelectReset can release this card's pressed look, either on
            // button up or when the pointer leaves it.
            hitCard = c;
            break;
        }
    }
    if (engine::Input::GetMouseButtonUp(0)) CardSelectReset();
}

void PowerupManager::FixedUpdate() {
    if (hitCard && !CheckCollision(hitCard.get(), PointerWorld())) CardSelectReset();
    if (powupSelected && powupSelected->isBought)
        PurchaseStep();
    else
        OpenCardDetails();
}

// Opens the popup by way of the bat: it flies first, and its callback opens the details on
// arrival.
void PowerupManager::OpenCardDetails() {
    if (isCardAnimation) CardAnimation();
    for (auto& c : powCards) {
        if (!c || !c->isOpenPop) continue;
        // Cleared before the type is compared, so a tap on the card already open is used up and
        // not handled later.
        c->isOpenPop = false;
        if (c->currentType == currentType) continue;
        PT type = c->currentType;
        currentType = type;
        if (powupSelected) powupSelected->OnClosePop(false);
        if (!batAnim) continue;
        batAnim->SetActive(true);
        engine::Ref<PowerupManager> self(this);
        batAnim->BatAndRecipeMove([self, type] {
            // The flight takes about a second, and the screen may be hidden or gone by then, so
            // both are checked before the popup opens.
            PowerupManager* me = self.get();
            if (me && me->isActive && me->powupSelected) me->powupSelected->OpenPop(type);
        });
        if (soundManager) soundManager->SEKoumori();
    }
}

// Called once per FixedUpdate while isBought is set. The states go None, BatMove, StudyStart and
// back to None; a return means wait and look again next step.
void PowerupManager::PurchaseStep() {
    PT sel = powupSelected->selectPowerup;
    switch (currentAnimStat) {
        case BoughtAnimationStat::None: {
            // Read once before the level goes up, so that the same amount is used for the check,
            // mpManager and the save data.
            uint32_t price = PowerUpData::BuyToCost(sel);
            if (SaveDataManager::CurrentMoney() < price || price == 0) {
                // Dropping the request without a state change lets FixedUpdate go back to opening
                // details.
                powupSelected->isBought = false;
                return;
            }
            ChangeButtonActive(false);
            // Lets the same card be opened again for its next level.
            currentType = PT::None;
            currentAnimStat = BoughtAnimationStat::BatMove;
            if (batAnim) batAnim->BatRecipeToMaou();
            if (mpManager) mpManager->UseMagicPower(price);
            SaveDataManager::LvupToPowerup(sel, PowerUpData::GetNextLv(sel));
            SaveDataManager::UseMagicPower(price);
            for (auto& i : underButtonsImage)
                if (i) i->color = {0.5f, 0.5f, 0.5f, 1};
            for (auto& i : underButtonsRaycast)
                if (i) i->raycastTarget = false;
            break;
        }
        case BoughtAnimationStat::BatMove:
            if (batAnim && !batAnim->isMoveEnd) return;
            if (--animWait > 0) return;
            // The wait for the next state, which starts counting only after the study clip has
            // ended. A value of 60 lets the 60th step through.
            animWait = ANIM_WAIT_STUDYEND;
            if (batAnim) {
                batAnim->BatMoveBack();
                batAnim->AnimChange(AP::BatWait);
            }
            currentAnimStat = BoughtAnimationStat::StudyStart;
            if (maouAnim) maouAnim->AnimChange(AP::MaouStudy);
            piconSoundCnt = 0;
            break;
        case BoughtAnimationStat::StudyStart:
            if (piconSoundCnt < PICON_SOUND_TIMING + 1) {
                ++piconSoundCnt;
                if (piconSoundCnt >= PICON_SOUND_TIMING && soundManager) soundManager->SEUI_StoreHirameki();
            }
            // AnimChange cleared this flag when the study clip was started, so it cannot be left
            // over from an earlier purchase.
            if (maouAnim && !maouAnim->isAnimationEnd) return;
            if (--animWait > 0) return;
            animWait = ANIM_WAIT_END;
            ChangeButtonActive(true);
            powupSelected->isBought = false;
            currentAnimStat = BoughtAnimationStat::None;
            if (maouAnim) maouAnim->AnimChange(AP::MaouWait);
            if (batAnim) batAnim->BatMoveGoHome();
            // Must come after ChangeButtonActive(true), which resets the price colours; this marks
            // the unaffordable ones again and shows the new level and price.
            BuyCanUpdate();
            for (auto& i : underButtonsImage)
                if (i) i->color = engine::Color::white();
            for (auto& i : underButtonsRaycast)
                if (i) i->raycastTarget = true;
            break;
        default:
            break;
    }
}
