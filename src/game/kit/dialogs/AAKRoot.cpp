/*
 * Keeps the single overlay root and puts the kit's views on its layers. GetInstance returns the
 * cached root, else adopts one already in the world, else builds it from the template; showToast
 * and updateCountDownTips go through it, so they may create the root. Toasts and alerts are
 * instantiated afresh for each call, while the tip, label, shadow and wait layer belong to the
 * root and are switched on and off. ByeBye drops the root and the references to its dialogs.
 */
#include "game/kit/dialogs/AAKRoot.h"

#include <stdexcept>

#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "game/kit/core/AntiAddictionKit.h"
#include "game/kit/countdown/PopCountTimeTipView.h"
#include "game/kit/dialogs/AAKCanvasTemplate.h"
#include "game/kit/dialogs/AlertDialog.h"
#include "game/kit/dialogs/BaseDialog.h"
#include "game/kit/dialogs/LimitTipDialog.h"
#include "game/kit/dialogs/ToastView.h"
#include "game/kit/realname/RealNameDialog.h"

namespace aak {

engine::Ref<AAKRoot> AAKRoot::m_Instance;

AAKRoot* AAKRoot::GetInstance() {
    // A root marked for destruction counts as gone even though the reference still reaches it, so
    // callers are not handed an overlay about to vanish.
    if (AAKRoot* live = m_Instance.get(); live && !live->gameObject()->IsDestroying()) return live;
    AntiAddictionKit::HookReset();
    // The search includes inactive objects, so a hidden root is adopted rather than doubled.
    if (AAKRoot* found = engine::FindObjectOfType<AAKRoot>(true)) {
        engine::Object::DontDestroyOnLoad(found->gameObject());
        m_Instance = found;
        return found;
    }
    AAKCanvasTemplate::Register();
    engine::GameObject* go = engine::Instantiate(kTemplate);
    AAKRoot* root = go ? go->GetComponent<AAKRoot>() : nullptr;
    if (!root) {
        // Only a broken build gets here: the template is part of the kit.
        throw std::logic_error("the kit's user-interface template is missing");
    }
    go->name = kTemplate;
    m_Instance = root;
    return root;
}

void AAKRoot::Awake() {
    engine::Object::DontDestroyOnLoad(gameObject());
    // The template leaves both active, so this is what makes a new root start without a dimmed
    // screen or an empty tip.
    if (m_ShadowLayer) m_ShadowLayer->SetActive(false);
    if (m_PopCountTimeTipView) m_PopCountTimeTipView->gameObject()->SetActive(false);
}

void AAKRoot::ByeBye() {
    if (AAKRoot* root = m_Instance.get()) engine::Object::Destroy(root->gameObject());
    m_Instance.reset();
    // Whatever the root held goes with it.
    LimitTipDialog::limitTipDialogWeakReference.reset();
    RealNameDialog::realNameAndPhoneDialogWeakReference.reset();
}

void AAKRoot::showToast(const std::string& text) { GetInstance()->showToastView(text); }

void AAKRoot::showToastView(const std::string& text) {
    engine::GameObject* go = engine::Instantiate(toastViewTemplate, m_LayerToastView->transform());
    auto* toast = go ? go->GetComponent<ToastView>() : nullptr;
    if (!toast) {
        engine::Log::Error("AAKRoot: the toast template is missing");
        return;
    }
    go->name = "ToastView";
    go->transform()->localPosition = {0, 0, 0};
    toast->setup(text);
    toast->show();
}

// The callbacks pass to the alert. If the template is missing, an error is logged and neither
// callback runs, so callers must not count on an answer.
void AAKRoot::showAlertDialog(const std::string& title, const std::string& message, const std::string& bt1,
                              const std::string& bt2, std::function<void()> onPositiveClicked,
                              std::function<void()> onNegativeClicked) {
    engine::GameObject* go = engine::Instantiate(alertDialogTemplate, m_LayerAlertView->transform());
    auto* alert = go ? go->GetComponent<AlertDialog>() : nullptr;
    if (!alert) {
        engine::Log::Error("AAKRoot: the alert template is missing");
        return;
    }
    go->name = "AlertDialog";
    alert->setup(title, message, bt1, bt2, std::move(onPositiveClicked), std::move(onNegativeClicked));
    alert->show();
}

void AAKRoot::showProgressLayer(bool show) {
    if (show) engine::Log::Warning("showProgressLayer");
    if (m_ProgressWaitLayer) m_ProgressWaitLayer->SetActive(show);
}

void AAKRoot::ShadowOn() {
    if (m_ShadowLayer) m_ShadowLayer->SetActive(true);
}

void AAKRoot::ShadowOff() {
    if (m_ShadowLayer) m_ShadowLayer->SetActive(false);
}

// Works the state out afresh from the layer's children instead of keeping a count, so repeated
// calls do no harm. A dialog being dismissed may still be active but no longer counts, which lets
// the shadow go as the last one starts to leave. Alerts sit on another layer and have no effect
// here.
void AAKRoot::UpdateLayers() {
    bool any = false;
    if (m_LayerDialogView)
        for (engine::Transform* child : m_LayerDialogView->transform()->children()) {
            engine::GameObject* go = child->gameObject();
            auto* dialog = go->GetComponent<BaseDialog>();
            if (dialog && go->activeSelf() && !go->IsDestroying() && !dialog->IsDismissing) any = true;
        }
    if (any)
        ShadowOn();
    else
        ShadowOff();
}

// Passing false keeps the dialog's own offsets under the new parent. The shadow is not updated
// here; that takes a call to UpdateLayers.
void AAKRoot::AddView(BaseDialog* dialog) {
    if (dialog && m_LayerDialogView) dialog->transform()->SetParent(m_LayerDialogView->transform(), false);
}

void AAKRoot::updatePopupTip(const std::string& title, const std::string& text) {
    if (m_PopCountTimeTipView) m_PopCountTimeTipView->updatePopupTip(title, text);
}

void AAKRoot::popupTipAnimate() {
    if (m_PopCountTimeTipView) m_PopCountTimeTipView->popupTipAnimate();
}

// Hides the tip at once, without the fade.
void AAKRoot::dismissCountTimePop() {
    if (m_PopCountTimeTipView) m_PopCountTimeTipView->gameObject()->SetActive(false);
}

void AAKRoot::updateCountDownTips(int secondsLeft) {
    AAKRoot* root = GetInstance();
    engine::Log::Info("updateCountDownTips:" + std::to_string(secondsLeft));
    engine::Text* label = root->m_LabelCountDown.get();
    if (!label) return;
    // Zero or less hides the label. Up to 120 the text counts seconds, and above that whole
    // minutes rounded down: 120 shows 120 seconds, 121 and 179 both show 2 minutes, and 180 shows
    // 3.
    if (secondsLeft <= 0) {
        label->gameObject()->SetActive(false);
        return;
    }
    label->gameObject()->SetActive(true);
    label->text = "距防沉迷下线还剩:" +
                  (secondsLeft <= 120 ? std::to_string(secondsLeft) + "秒" : std::to_string(secondsLeft / 60) + "分钟");
}

}  // namespace aak
