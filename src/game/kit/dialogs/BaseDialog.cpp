/*
 * Drives a dialog's life through its canvas group: Awake makes it transparent and closed to
 * touches, show fades it in and then opens it to touches, and dismiss closes it again and fades it
 * out before destroying the object. Both fades share one tween runner, so starting one stops the
 * other, and the stopped one's completion does not run. The root hosts the tweens; without a live
 * root a fade jumps to its end value and completes at once.
 */
#include "game/kit/dialogs/BaseDialog.h"

#include "engine/core/Log.h"
#include "game/kit/dialogs/AAKRoot.h"

namespace aak {

// Looks the group up once and adds one when the object has none, so the methods here use the
// result without a null test.
engine::CanvasGroup* BaseDialog::canvasGroup() {
    if (!canvasGroup_) {
        auto* group = GetComponent<engine::CanvasGroup>();
        canvasGroup_ = group ? group : gameObject()->AddComponent<engine::CanvasGroup>();
    }
    return canvasGroup_.get();
}

void BaseDialog::TakeInput(bool on) {
    canvasGroup()->interactable = on;
    canvasGroup()->blocksRaycasts = on;
}

AAKRoot* BaseDialog::liveRoot() const {
    AAKRoot* root = gameObject()->GetComponentInParent<AAKRoot>();
    return root && !root->gameObject()->IsDestroying() ? root : nullptr;
}

void BaseDialog::Awake() {
    OnCanvasAlpha_Changed(0);
    TakeInput(false);
}

void BaseDialog::OnCanvasAlpha_Changed(float alpha) { canvasGroup()->SetAlpha(alpha); }

void BaseDialog::show() {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    engine::Ref<BaseDialog> self(this);
    FadeInAsync([self] {
        if (!self) return;
        self->TakeInput(true);
        self->OnCanvasAlpha_Changed(1);
        if (AAKRoot* root = self->liveRoot()) root->UpdateLayers();
    });
    if (AAKRoot* root = liveRoot()) root->UpdateLayers();
}

void BaseDialog::dismiss(bool withAnimation) {
    // A repeated call during the fade-out ends here, so the fade is not restarted and the object
    // is destroyed once.
    if (IsDismissing) return;
    engine::Log::Info("dismiss:" + gameObject()->name + "withAnimation:" + (withAnimation ? "True" : "False"));
    IsDismissing = true;
    TakeInput(false);
    if (withAnimation) {
        engine::Ref<BaseDialog> self(this);
        FadeOutAsync([self] {
            if (!self) return;
            engine::Object::Destroy(self->gameObject());
            if (AAKRoot* root = self->liveRoot()) root->UpdateLayers();
        });
    } else {
        m_TweenRunner.StopTween();
        engine::Object::Destroy(gameObject());
    }
    // The shadow goes as soon as the last dialog starts to leave.
    if (AAKRoot* root = liveRoot()) root->UpdateLayers();
}

void BaseDialog::FadeInAsync(std::function<void()> onComplete) {
    gameObject()->SetActive(true);
    // Starts from the present alpha: a dialog at 0.5 climbs from 0.5 to 1 instead of first
    // dropping to 0.
    const float from = canvasGroup()->alpha;
    AAKRoot* root = liveRoot();
    if (from >= 1 || !root) {
        m_TweenRunner.StopTween();
        OnCanvasAlpha_Changed(1);
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<BaseDialog> self(this);
    m_TweenRunner.StartTween(
        root, from, 1, kFadeSeconds,
        [self](float a) {
            if (self) self->OnCanvasAlpha_Changed(a);
        },
        std::move(onComplete));
}

void BaseDialog::FadeOutAsync(std::function<void()> onComplete) {
    gameObject()->SetActive(true);
    AAKRoot* root = liveRoot();
    if (canvasGroup()->alpha <= 0 || !root) {
        m_TweenRunner.StopTween();
        OnCanvasAlpha_Changed(0);
        if (onComplete) onComplete();
        return;
    }
    engine::Ref<BaseDialog> self(this);
    m_TweenRunner.StartTween(
        root, 1, 0, kFadeSeconds,
        [self](float a) {
            if (self) self->OnCanvasAlpha_Changed(a);
        },
        std::move(onComplete));
}

}  // namespace aak
