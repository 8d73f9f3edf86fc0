#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/kit/dialogs/BaseDialog.h"
#include "game/kit/dialogs/IBackPressListener.h"
#include "game/kit/entity/RegisterResponseData.h"

namespace aak {

// The form for a legal name and an identity-card number: both are checked here, then sent as
// a registration; the opener hears the outcome.
class RealNameDialog : public BaseDialog {
public:
    enum class e_DialogStrictType { ForceRealName = 0, Cancelable = 1, NotCancelable = 2, ByApi = 3 };

    class IRealNameCallbackListener {
    public:
        virtual ~IRealNameCallbackListener() = default;
        virtual void OnCallback(bool isok, const std::optional<RegisterResponseData>& responseData) = 0;
    };
    class RealNameCallbackListener;

    static constexpr const char* kTipText =
        "根据《国家新闻出版署关于防止未成年人沉迷网络游戏工作的通知》以及《国家新闻出版署关于进一步严格管理切实防止未成年人沉迷网络游戏的通知》，游戏用户账号需要实名注册和登录，请登记实名认证信息。";

    engine::Ref<engine::Button> bt_sumbit;
    engine::Ref<engine::Button> bt_close;
    engine::Ref<engine::Button> bt_back;
    engine::Ref<engine::Text> tv_title;
    engine::Ref<engine::InputField> et_name;
    engine::Ref<engine::InputField> et_identify;
    engine::Ref<engine::Text> tv_tip;
    engine::Ref<engine::GameObject> m_waitLayer;
    std::shared_ptr<IRealNameCallbackListener> onResultListener;
    std::shared_ptr<IBackPressListener> backPressListener;
    e_DialogStrictType strict = e_DialogStrictType::Cancelable;

    static engine::Ref<RealNameDialog> realNameAndPhoneDialogWeakReference;

    static void openRealNameDialog(e_DialogStrictType strict, std::shared_ptr<IRealNameCallbackListener> listener,
                                   std::shared_ptr<IBackPressListener> backPressListener = nullptr);
    void setup(e_DialogStrictType strict, std::shared_ptr<IRealNameCallbackListener> listener,
               std::shared_ptr<IBackPressListener> backPressListener = nullptr);
    void onCreate();
    void onSubmit(const std::string& name, const std::string& identify);
    void SetWait(bool wait);
    bool isWaiting() const { return m_waitLayer && m_waitLayer->activeSelf(); }
    static void saveDialogReference(RealNameDialog* form);

    // A legal name: at least two characters, each a common Han character or the middle dot.
    static bool isValidName(const std::string& name);
    // Text without white space at either end (Unicode white space, the ideographic space too).
    static std::string trim(const std::string& text);

    void Awake() override;
    // The device's back key (Escape on the desktop) works as the back button while a tap could
    // reach that button; not while a field is being edited, where the key ends the edit.
    void Update() override;
    static void ResetForTests() { realNameAndPhoneDialogWeakReference.reset(); }

private:
    void onClose();
    void onSubmitClicked();
    void callback(bool isok, const std::optional<RegisterResponseData>& reply);
    bool isEditing() const;
    bool backReachable() const;
    bool wasEditing_ = false;
};

}  // namespace aak
