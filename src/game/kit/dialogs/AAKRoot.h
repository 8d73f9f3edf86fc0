#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace aak {

class BaseDialog;
class PopCountTimeTipView;

// The kit's overlay, made from the template "AAKCanvas": a shadow behind dialogs, a wait layer
// for server requests, layers for notices and forms, alerts and toasts, and the count-down's
// tip and label. It draws over every game canvas and takes touches first.
class AAKRoot : public engine::Component {
public:
    static constexpr const char* kTemplate = "AAKCanvas";
    static constexpr float kToastSeconds = 3.6f;

    engine::Ref<engine::GameObject> m_ShadowLayer;
    engine::Ref<engine::GameObject> m_ProgressWaitLayer;
    engine::Ref<engine::GameObject> m_LayerDialogView;
    engine::Ref<engine::GameObject> m_LayerAlertView;
    engine::Ref<engine::GameObject> m_LayerToastView;
    engine::Ref<PopCountTimeTipView> m_PopCountTimeTipView;
    engine::Ref<engine::Text> m_LabelCountDown;
    std::string limitTipDialogTemplate;
    std::string realNameDialogTemplate;
    std::string alertDialogTemplate;
    std::string toastViewTemplate;

    static engine::Ref<AAKRoot> m_Instance;

    // The live root, made from its template when there is none.
    static AAKRoot* GetInstance();
    engine::GameObject* LayerDialogView() const { return m_LayerDialogView.get(); }

    static void showToast(const std::string& text);
    void showToastView(const std::string& text);
    void showAlertDialog(const std::string& title, const std::string& message, const std::string& bt1, const std::string& bt2,
                         std::function<void()> onPositiveClicked, std::function<void()> onNegativeClicked);
    void showProgressLayer(bool show);
    void ShadowOn();
    void ShadowOff();
    // The shadow shows while the dialog layer holds a dialog that is not leaving.
    void UpdateLayers();
    void AddView(BaseDialog* dialog);
    // Destroys the root; the next use makes a new one.
    static void ByeBye();

    void updatePopupTip(const std::string& title, const std::string& text);
    void popupTipAnimate();
    void dismissCountTimePop();
    static void updateCountDownTips(int secondsLeft);

    void Awake() override;

    static void ResetForTests() { m_Instance.reset(); }
};

}  // namespace aak
