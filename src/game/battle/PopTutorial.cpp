/*
 * Runs the tutorial pages as a chain of tweens. TutorialOpen grows a page, its button handler
 * calls EndPage to shrink it, and AfterPage opens the next page or sets misTutorialEnd.
 * isClickWait is shared by these steps and blocks the buttons while a page grows or shrinks.
 */
#include "game/battle/PopTutorial.h"

#include "engine/tween/Tweens.h"
#include "game/common/state/SaveDataManager.h"

namespace {
using TNo = TutorialManager::TutorialNo;
constexpr float kOpenSeconds = 0.3f;
constexpr float kCloseSeconds = 0.2f;
}  // namespace

// Null for other numbers and for a page that is not assigned, so callers test the result.
engine::GameObject* PopTutorial::Page(int number) const {
    switch (number) {
        case 1: return Battle1.get();
        case 2: return Battle2.get();
        case 3: return Battle3.get();
        case 4: return Battle4.get();
        default: return nullptr;
    }
}

// Must run before a page is scaled to zero, or that zero would be taken as its full size.
void PopTutorial::TakePageScales() {
    for (int n = 1; n <= 4; ++n)
        if (auto* page = Page(n)) pageScales_[static_cast<size_t>(n - 1)] = page->transform()->localScale;
    scalesTaken_ = true;
}

void PopTutorial::Start() {
    TakePageScales();
    if (BlackBG) {
        // Kept because TutorialOpen sets the alpha to 0 and fades back to this value.
        blackBGStartAlpha = BlackBG->color.a;
        BlackBG->SetEnabled(false);
    }
    for (int n = 1; n <= 4; ++n)
        if (auto* page = Page(n)) page->SetActive(false);
}

void PopTutorial::TutorialOpen(TutorialManager::TutorialNo tutorialNo) {
    int number = static_cast<int>(tutorialNo);
    engine::GameObject* page = Page(number);
    if (!page) return;
    // Covers a call that comes before Start.
    if (!scalesTaken_) TakePageScales();
    page->SetActive(true);
    isClickWait = true;
    engine::Transform* t = page->transform();
    t->localScale = engine::Vector3::zero();
    engine::Ref<PopTutorial> self(this);
    engine::Tweens::Scale(t, pageScales_[static_cast<size_t>(number - 1)], kOpenSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self] {
            if (self) self->isClickWait = false;
        });
    // Fades in for the first page only; when page 2 follows page 1, the dimming is already there.
    if (!isActive && BlackBG) {
        BlackBG->SetEnabled(true);
        engine::Color c = BlackBG->color;
        c.a = 0;
        BlackBG->color = c;
        engine::Tweens::Fade(BlackBG.get(), blackBGStartAlpha, kOpenSeconds);
    }
    isActive = true;
}

void PopTutorial::EndPage(int number) {
    if (isClickWait) return;
    engine::GameObject* page = Page(number);
    if (soundM) soundM->SEUI_OK();
    // Stays true after the last page, so late presses do nothing; a following page clears it once
    // grown.
    isClickWait = true;
    // Saved at the press, before the page has shrunk, so the page counts as done even if the tween
    // never completes.
    SaveDataManager::SetTutorialEnd(static_cast<TNo>(number));
    // Nothing to shrink, so the next step follows at once.
    if (!page) {
        AfterPage(number);
        return;
    }
    engine::Ref<PopTutorial> self(this);
    engine::Ref<engine::GameObject> pageRef(page);
    engine::Tweens::Scale(page->transform(), engine::Vector3::zero(), kCloseSeconds)
        .SetEase(engine::Ease::OutBack)
        .OnComplete([self, pageRef, number] {
            if (pageRef) pageRef->SetActive(false);
            if (self) self->AfterPage(number);
        });
}

void PopTutorial::AfterPage(int number) {
    switch (number) {
        case 1: TutorialOpen(TNo::BattleStart2); break;
        case 3:
            if (SaveDataManager::isTutorialNotClear(TNo::BeginSkill) && SaveDataManager::isCanSkill())
                TutorialOpen(TNo::BeginSkill);
            else
                misTutorialEnd = true;
            break;
        default: misTutorialEnd = true; break;
    }
}

void PopTutorial::OnBattle1TutorialEnd() { EndPage(1); }
void PopTutorial::OnBattle2TutorialEnd() { EndPage(2); }
void PopTutorial::OnBeginMonsterMargeTutorialEnd() { EndPage(3); }
void PopTutorial::OnBeginSkillTutorialEnd() { EndPage(4); }
