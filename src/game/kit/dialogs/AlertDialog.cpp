/*
 * Fills a question from the caller's texts and callbacks, and wires each button to run its
 * callback and then fade the dialog out. setup only prepares the dialog; the inherited show puts
 * it on screen, since Awake leaves the object inactive.
 */
#include "game/kit/dialogs/AlertDialog.h"

#include "game/kit/dialogs/UIMarker.h"

namespace aak {

void AlertDialog::Awake() {
    BaseDialog::Awake();
    gameObject()->SetActive(false);
}

void AlertDialog::setup(const std::string& title, const std::string& message, const std::string& bt1, const std::string& bt2,
                        std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked) {
    m_title = title;
    m_message = message;
    m_bt1 = bt1;
    m_bt2 = bt2;
    m_onPositiveClicked = std::move(onPositiveClicked);
    m_onNegativeClicked = std::move(onNegativeClicked);
    // Tests the member, not the parameter, which was moved from just above.
    if (bt_cancel && !m_onNegativeClicked) bt_cancel->gameObject()->SetActive(false);
    if (tv_title) tv_title->text = title;
    if (tv_message) tv_message->text = message;
    engine::Ref<AlertDialog> self(this);
    if (bt_confirm) {
        if (auto* marker = bt_confirm->GetComponent<UIMarker>()) marker->setText(bt1);
        bt_confirm->onClick.Add([self] {
            if (!self) return;
            if (self->m_onPositiveClicked) self->m_onPositiveClicked();
            // Tested a second time because the callback may itself have destroyed the dialog.
            if (self) self->dismiss(true);
        });
    }
    if (bt_cancel)
        bt_cancel->onClick.Add([self] {
            if (!self) return;
            if (self->m_onNegativeClicked) self->m_onNegativeClicked();
            if (self) self->dismiss(true);
        });
}

}  // namespace aak
