/*
 * Shows and hides the count-down tip by driving its canvas group's alpha and touch flags.
 * popupTipAnimate clears the tip, fades it in and, once that ends, starts a coroutine that waits
 * and fades it out; updatePopupTip changes the line without a fade. Fades and the wait run on the
 * AAKRoot above the tip, so their callbacks hold a reference that they test before use.
 */
#include "game/kit/countdown/PopCountTimeTipView.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "game/kit/dialogs/AAKRoot.h"

namespace aak {
namespace {

// Waits on the root, then fades the tip out, unless the tip or the root is gone by then.
class TipLinger {
public:
    static engine::Routine Run(engine::Ref<PopCountTimeTipView> view, float seconds) {
        co_await engine::WaitForSecondsRealtime(seconds);
        if (view) view->FadeOutAsync(nullptr);
    }
};

}  // namespace

// Found or added on first use, so callers need not wait for Awake.
engine::CanvasGroup* PopCountTimeTipView::canvasGroup() {
    if (!canvasGroup_) {
        auto* group = GetComponent<engine::CanvasGroup>();
        canvasGroup_ = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return canvasGroup_.get();
}

void PopCountTimeTipView::TakeInput(bool on) {
    canvasGroup()->interactable = on;
    canvasGroup()->blocksRaycasts = on;
}

void PopCountTimeTipView::Awake() {
    canvasGroup()->SetAlpha(0);
    TakeInput(false);
}

void PopCountTimeTipView::updatePopupTip(const std::string& title, const std::string& text) {
    if (!gameObject()->activeSelf()) {
        // Shown transparent: no touches until a fade-in has brought it up.
        TakeInput(false);
        gameObject()->SetActive(true);
    }
    // Empty text hides the tip and leaves the old line in place. Otherwise title "A" and text "B"
    // give "A : B".
    if (text.empty()) {
        gameObject()->SetActive(false);
        return;
    }
    if (m_title) m_title->text = title + " : " + text;
}

void PopCountTimeTipView::popupTipAnimate() {
    canvasGroup()->SetAlpha(0);
    TakeInput(false);
    gameObject()->SetActive(true);
    engine::Ref<PopCountTimeTipView> self(this);
    FadeInAsync([self] {
        if (!self) return;
        self->gameObject()->SetActive(true);
        self->TakeInput(true);
        if (AAKRoot* root = self->gameObject()->GetComponentInParent<AAKRoot>()) root->StartCoroutine(TipLinger::Run(self, kShownSeconds));
    });
}

void PopCountTimeTipView::FadeInAsync(std::function<void()> onComplete) { Fade(1, std::move(onComplete)); }

void PopCountTimeTipView::FadeOutAsync(std::function<void()> onComplete) {
    TakeInput(false);
    Fade(0, std::move(onComplete));
}

void PopCountTimeTipView::Fade(float to, std::function<void()> onComplete) {
    const float from = canvasGroup()->alpha;
    AAKRoot* root = gameObject()->GetComponentInParent<AAKRoot>();
    // With no distance to fade or no live root, the end value is set at once and onComplete runs
    // before Fade returns. Otherwise the fade starts at the current alpha: a fade-out begun at 0.4
    // goes from 0.4 to 0.
    if (from == to || !root || root->gameObject()->IsDestroying()) {
        m_TweenRunner.StopTween();
        canvasGroup()->SetAlpha(to);
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<PopCountTimeTipView> self(this);
    m_TweenRunner.StartTween(
        root, from, to, kFadeSeconds,
        [self](float a) {
            if (self) self->canvasGroup()->SetAlpha(a);
        },
        std::move(onComplete));
}

void PopCountTimeTipView::OnPointerClick(engine::PointerEventData&) { gameObject()->SetActive(false); }

}  // namespace aak
