/*
 * Fades a message in, lets it linger and then dismisses it. show repeats the base's steps instead
 * of calling them, because the wait has to start from the fade-in's completion, and the base sets
 * its own completion there.
 */
#include "game/kit/dialogs/ToastView.h"

#include "game/kit/dialogs/AAKRoot.h"

namespace aak {

void ToastView::Awake() {
    BaseDialog::Awake();
    gameObject()->SetActive(false);
}

void ToastView::setup(const std::string& title) {
    m_title = title;
    if (tv_title) tv_title->text = title;
    OnCanvasAlpha_Changed(0);
}

void ToastView::show() {
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
    engine::Ref<ToastView> self(this);
    FadeInAsync([self] {
        if (!self) return;
        self->TakeInput(true);
        self->StartCoroutine(self->Linger());
    });
    if (AAKRoot* root = liveRoot()) root->UpdateLayers();
}

engine::Routine ToastView::Linger() {
    co_await engine::WaitForSecondsRealtime(AAKRoot::kToastSeconds);
    dismiss(true);
}

}  // namespace aak
