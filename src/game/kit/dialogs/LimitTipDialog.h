/*
 * Declares the notice and the interface through which it reports the player's choice. Callers use
 * the static showLimitTipDialog and forceClose instead of building a notice themselves, because
 * those two keep the reference to the latest notice in step. For each notice Setup runs first and
 * leads through onCreate to setupByRestrictType, all before show.
 */
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/kit/dialogs/BaseDialog.h"
#include "game/kit/entity/RegisterResponseData.h"

namespace aak {

class UIMarker;

// The kit's notice: a registration request, a time limit, a login retry or a plain message.
// Only a plain (DEFAULT) notice can be replaced by a newer one; a request while any other kind
// is up is dropped.
class LimitTipDialog : public BaseDialog {
public:
    enum class e_DialogType { DEFAULT = 0, REAL_NAME_REGISTER = 1, TIME_LIMIT = 2, LOGIN_RETRY = 4 };

    // Held by shared_ptr, so a listener can outlive its notice while a registration is pending.
    class IOnLimitDialogListener {
    public:
        virtual ~IOnLimitDialogListener() = default;
        virtual void onPositiveButtonClicked() = 0;
        virtual void onNegativeButtonClicked() = 0;
    };
    class OnLimitDialogListener;

    engine::Ref<engine::Button> bt_tip_confirm;
    engine::Ref<engine::Button> bt_tip_quit;
    engine::Ref<engine::Text> tv_content;
    engine::Ref<engine::Text> tv_title;
    engine::Ref<engine::Text> tv_real_tip;
    engine::Ref<engine::GameObject> ll_bubble_popup;
    engine::Ref<engine::GameObject> ll_auth_switch;
    engine::Ref<engine::GameObject> ll_auth_tip;
    std::string title;
    std::string content;
    // Matters only for TIME_LIMIT: 1 shows ll_auth_switch, 2 shows ll_auth_tip, and other values
    // show neither.
    int32_t restrictType = 0;
    e_DialogType dialogType = e_DialogType::DEFAULT;
    std::shared_ptr<IOnLimitDialogListener> onResultListener;
    // When true, the quit button calls the core's handleExit and skips both the negative callback
    // and the dismissal. setupByRestrictType sets it by kind.
    bool forceQuitOnDismiss = false;

    static engine::Ref<LimitTipDialog> limitTipDialogWeakReference;

    static void showLimitTipDialog(e_DialogType state, int32_t restrictType, const std::string& title, const std::string& desc,
                                   std::shared_ptr<IOnLimitDialogListener> onResultListener);
    static void forceClose();
    static void showToast(const std::string& text);
    static void checkAAKCanvas();

    void Setup(e_DialogType state, int32_t restrictType, const std::string& title, const std::string& desc,
               std::shared_ptr<IOnLimitDialogListener> listener);
    void onCreate();
    void setupByRestrictType();
    void onComfirm_Clicked();
    void onQuit_Clicked();
    void onSwitchAccount_Clicked();
    bool isForceShow() const { return dialogType != e_DialogType::DEFAULT; }

    void Awake() override;

    // The account type as the player reads it ("成年人用户", ...).
    static std::string userTypeText(int32_t accountType, int32_t age);
    static void ResetForTests() { limitTipDialogWeakReference.reset(); }

private:
    // The reply handlers are static and take the notice as a Ref, because a reply may arrive after
    // the notice has been destroyed.
    static void onRegistered(engine::Ref<LimitTipDialog> self, std::shared_ptr<IOnLimitDialogListener> listener, bool isok,
                             const std::optional<RegisterResponseData>& reply);
    static void onSwitched(engine::Ref<LimitTipDialog> self, bool isok, const std::optional<RegisterResponseData>& reply);
    void positive();
    void negative();
    void layoutButtons();
};

}  // namespace aak
