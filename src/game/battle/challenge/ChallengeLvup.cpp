/*
 * Deals the level-up cards and carries one choice through to the end. OpenPop resets the wait
 * flags, plays the entrance and calls SetSelectSkills, which fills the cards and sets
 * isSelectWait. FixedUpdate then watches for a flung card or the reroll card. A chosen card goes
 * to ChaLvupData::LvUp at once, and isAnimWait holds the popup open until that card's animation
 * ends and ClosePop runs. A reroll deals again through StartReroll, directly while rerollCnt lasts
 * and after a rewarded video once it is spent.
 */
#include "game/battle/challenge/ChallengeLvup.h"

#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/Main.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/framework/GameAdManager.h"

// A missing ad manager counts as no video, so callers need no null check of their own.
bool ChallengeLvup::VideoAvailable() {
    GameAdManager* ads = GameAdManager::Instance();
    return ads && ads->IsVideoAdAvaliable();
}

// A kind without a case gets the iconPotHP picture, so a new kind needs its own line here. The two
// filler cards bypass this switch: SetSelectSkills hands them their icons directly.
engine::SpritePtr ChallengeLvup::IconOf(SCT type) const {
    switch (type) {
    case SCT::SkillFighter: return iconSkillFighter;
    case SCT::SkillHealer: return iconSkillHealer;
    case SCT::SkillWizard: return iconSkillWizard;
    case SCT::SkillBrave: return iconSkillBrave;
    case SCT::SkillManager: return iconSkillManager;
    case SCT::SkillQueen: return iconSkillQueen;
    case SCT::GameSpeedUp: return iconGameSpeedup;
    case SCT::FoodRespawn: return iconFoodRespawn;
    case SCT::MonsterAtk: return iconMonsterAtk;
    case SCT::MonsterHp: return iconMonsterHP;
    case SCT::SlimeUp: return iconSlimeup;
    case SCT::SkeltonUp: return iconSkeltonup;
    case SCT::KinokoUp: return iconKinokoup;
    case SCT::GolemUp: return iconGolemup;
    case SCT::WitchUp: return iconWitchup;
    case SCT::DragonUp: return iconDragonup;
    default: return iconPotHP;
    }
}

void ChallengeLvup::SetRerollText(int count) {
    if (rerollCountText) rerollCountText->text = std::to_string(count);
}

void ChallengeLvup::ShowCountText(bool shown) {
    if (rerollCountText) rerollCountText->gameObject()->SetActive(shown);
}

void ChallengeLvup::ShowRerollCard(bool shown) {
    if (rerollBar) rerollBar->gameObject()->SetActive(shown);
}

void ChallengeLvup::SetFace(const engine::SpritePtr& face) {
    if (setVideoOKPic) setVideoOKPic->sprite = face;
}

// Both counters must be used up: with rerollCnt at 0 and rerollRivivalCnt at 2 the card stays, now
// paid for by video.
void ChallengeLvup::HideRerollWhenSpent() {
    if (rerollCnt <= 0 && rerollRivivalCnt <= 0) ShowRerollCard(false);
}

void ChallengeLvup::Start() {
    // Only a challenge battle levels up; in a normal battle the popup stays hidden.
    if (Main::isChallengeBattle()) {
        // This deal only prepares the cards; OpenPop deals afresh each time the popup opens.
        SetSelectSkills(0);
        rerollCnt = REROLL_MAX;
        SetRerollText(rerollCnt);
    }
    gameObject()->SetActive(false);
}

void ChallengeLvup::OpenPop() {
    gameObject()->SetActive(true);
    engine::Transform* t = transform();
    engine::Vector3 s = t->localScale;
    s.z = 0.3f;
    t->localScale = s;
    engine::Tweens::ScaleZ(t, 1, 1.0f).LinkTo(gameObject());
    if (backGround) {
        backGround->SetAlpha(0);
        engine::Tweens::Fade(backGround.get(), 0.5f, 0.3f).LinkTo(backGround.get());
    }
    // Cleared before the deal below, which sets isSelectWait again. A leftover isAnimWait would
    // make FixedUpdate return before it ever looked at the new cards.
    isClose = false;
    isAnimWait = false;
    isSelectWait = false;
    if (rerollCnt > 0) {
        SetFace(rerollOK);
        ShowRerollCard(rerollCnt + rerollRivivalCnt > 0);
    } else if (VideoAvailable()) {
        SetFace(rerollRevival);
        ShowRerollCard(rerollRivivalCnt > 0);
        ShowCountText(true);
    } else {
        // Starts the polling in FixedUpdate, which restores the face, card and count once a video
        // can be shown.
        isDougaNG = true;
        SetFace(rerollRevivalNG);
        ShowCountText(false);
    }
    if (lvupPic) {
        lvupPic->SetAlpha(0);
        engine::Tweens::Fade(lvupPic.get(), 1, 0.1f).LinkTo(lvupPic.get());
        lvupPic->transform()->localScale = {0, 0, 1};
        engine::Tweens::Scale(lvupPic->transform(), engine::Vector3(1, 1, 1), 0.2f)
            .SetEase(engine::Ease::OutBack)
            .LinkTo(lvupPic.get());
    }
    SetSelectSkills(0.2f);
    if (lvupDescriptionPic) {
        lvupDescriptionPic->SetAlpha(0);
        engine::Tweens::Fade(lvupDescriptionPic.get(), 1, 0.1f).SetDelay(0.5f).LinkTo(lvupDescriptionPic.get());
        lvupDescriptionPic->transform()->localScale = {0, 0, 1};
        engine::Tweens::Scale(lvupDescriptionPic->transform(), engine::Vector3(1, 1, 1), 0.2f)
            .SetDelay(0.5f)
            .SetEase(engine::Ease::OutBack)
            .LinkTo(lvupDescriptionPic.get());
    }
}

void ChallengeLvup::ClosePop() {
    isClose = true;
    gameObject()->SetActive(false);
}

// Offers are indexed 0-2 and card slots 1-3, hence the i + 1. A null offer is replaced by a filler
// or hides its card, and animTime is how long the reroll face takes to grow.
void ChallengeLvup::SetSelectSkills(float animTime) {
    const auto offer = ChaLvupData::RandomSkillGet();
    int empty = 0;
    for (int i = 0; i < SKILL_LENGTH; ++i) {
        ChaLvupBar* card = checkSkills[static_cast<size_t>(i + 1)].get();
        if (!card) continue;
        // Cards start at 0.1, 0.2 and 0.3 s, the reroll face at 0.4 s and, when the popup opens,
        // the description at 0.5 s.
        const float delay = static_cast<float>(i + 1) * 0.1f;
        if (const CLvup* record = offer[static_cast<size_t>(i)]) {
            card->SkillSet(*record, IconOf(record->SkillNo));
            card->AnimationStart(animTime, delay);
            continue;
        }
        // Counts the null offers that have a card. With one record followed by two nulls, slot 1
        // shows the record, slot 2 PotHPHeal and slot 3 SummonSpeedUp; with three nulls the last
        // card is hidden.
        ++empty;
        if (empty == 1) {
            card->AnotherSkillSet(iconPotHP, SCT::PotHPHeal);
            card->AnimationStart(animTime, delay);
        } else if (empty == 2) {
            card->AnotherSkillSet(iconGameSpeedup, SCT::SummonSpeedUp);
            card->AnimationStart(animTime, delay);
        } else {
            card->SkillVisOut();
        }
    }
    if (setVideoOKPic) {
        engine::Image* face = setVideoOKPic.get();
        // A reroll can come while the previous deal's delayed fade and scale are still pending;
        // left alive, they would compete with the new ones over the same face.
        engine::Tweens::KillByTarget(face);
        engine::Tweens::KillByTarget(face->transform());
        face->SetAlpha(0);
        engine::Tweens::Fade(face, 1, 0.1f).SetDelay(0.4f).LinkTo(face);
        face->transform()->localScale = {0, 0, 1};
        engine::Tweens::Scale(face->transform(), engine::Vector3(1, 1, 1), animTime)
            .SetDelay(0.4f)
            .SetEase(engine::Ease::OutBack)
            .LinkTo(face);
    }
    if (rerollBar) rerollBar->RerollToStartPos();
    isSelectWait = true;
}

void ChallengeLvup::FixedUpdate() {
    // Asks for a video once every 30 steps rather than each step, and only while none was
    // available.
    if (isDougaNG && ++dougaChecker >= DOUGA_CHECK_TIMING) {
        dougaChecker = 0;
        if (VideoAvailable()) {
            isDougaNG = false;
            SetFace(rerollRevival);
            ShowRerollCard(rerollCnt + rerollRivivalCnt > 0);
            ShowCountText(true);
        }
    }
    if (isAnimWait) {
        // A slot out of range or without a card closes the popup at once instead of waiting for an
        // animation that cannot end.
        ChaLvupBar* chosen = animWaitNo >= 1 && animWaitNo <= SKILL_LENGTH ? checkSkills[static_cast<size_t>(animWaitNo)].get() : nullptr;
        if (!chosen || chosen->isAnimeEnd) ClosePop();
        return;
    }
    if (!isSelectWait) return;
    // If several cards are selected in the same step, the highest slot wins. Any selected card
    // also takes precedence over the reroll card, which is looked at only when this stays 0.
    int chosen = 0;
    for (int i = 1; i <= SKILL_LENGTH; ++i) {
        ChaLvupBar* card = checkSkills[static_cast<size_t>(i)].get();
        // A card already played (inactive) can never be taken again.
        if (card && card->isActive && card->isSelect) chosen = i;
    }
    if (chosen == 0) {
        if (rerollBar && rerollBar->gameObject()->activeSelf() && rerollBar->SelectAndCheck()) {
            rerollBar->isSelect = false;
            if (soundMain) soundMain->SEUI_OK();
            OnRerollCntRevival();
        }
        return;
    }
    ChaLvupBar* card = checkSkills[static_cast<size_t>(chosen)].get();
    if (!card->SelectAndCheck()) return;
    for (int i = 1; i <= SKILL_LENGTH; ++i)
        if (ChaLvupBar* c = checkSkills[static_cast<size_t>(i)].get()) c->isActive = false;
    // The choice is taken once: the wait for a fling ends here.
    isSelectWait = false;
    if (soundMain) soundMain->SEUI_OK();
    ChaLvupData::LvUp(card->skillType);
    isAnimWait = true;
    animWaitNo = chosen;
}

void ChallengeLvup::OnRerollCntRevival() {
    if (rerollCnt > 0) {
        StartReroll();
    } else if (rerollRivivalCnt > 0) {
        // The video may finish after the popup is gone, so the callbacks hold a Ref and test it
        // before use.
        engine::Ref<ChallengeLvup> self = this;
        if (GameAdManager* ads = GameAdManager::Instance()) {
            ads->ShowVideo(
                [self] {
                    if (self) self->StartReroll();
                },
                [self] {
                    if (self && self->rerollBar) self->rerollBar->RerollToStartPos();
                });
        } else if (rerollBar) {
            rerollBar->RerollToStartPos();
        }
    }
    // The paid count drops only in StartReroll, so while a video is still running this leaves the
    // card in place.
    HideRerollWhenSpent();
}

// Spends one reroll, free ones first, and deals again. From 2 free and 2 paid, the first call
// leaves 1 free and returns early; the second leaves 0, switches the text to the 2 paid ones and
// goes on to choose the video face; the fourth hides the card.
void ChallengeLvup::StartReroll() {
    if (rerollCnt > 0) {
        --rerollCnt;
        SetRerollText(rerollCnt);
        if (rerollCnt > 0) {
            SetFace(rerollOK);
            if (rerollBar) rerollBar->isSelect = false;
            SetSelectSkills(0.2f);
            return;
        }
        SetRerollText(rerollRivivalCnt);
    } else if (rerollRivivalCnt > 0) {
        --rerollRivivalCnt;
        SetRerollText(rerollRivivalCnt);
    }
    if (VideoAvailable()) {
        SetFace(rerollRevival);
        ShowCountText(true);
    } else {
        SetFace(rerollRevivalNG);
        ShowCountText(false);
        isDougaNG = true;
    }
    if (rerollBar) rerollBar->isSelect = false;
    SetSelectSkills(0.2f);
    HideRerollWhenSpent();
}

void ChallengeLvup::VideoNG() {
    if (rerollBar) rerollBar->RerollToStartPos();
}
