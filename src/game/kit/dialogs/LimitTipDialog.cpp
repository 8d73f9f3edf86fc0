/*
 * Shows the kit's notice and carries out the player's choice. showLimitTipDialog makes a notice
 * from the root's template, Setup stores the request, and onCreate wires the controls and lays
 * them out for the kind. A click then answers the listener and dismisses, asks the core to exit,
 * or opens the real-name dialog, whose reply comes back to onRegistered or onSwitched. A static
 * reference to the latest notice decides whether a new request is dropped or shown.
 */
#include "game/kit/dialogs/LimitTipDialog.h"

#include "engine/core/Templates.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/kit/core/AntiAddictionCore.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/dialogs/BackPressListener.h"
#include "game/kit/dialogs/UIMarker.h"
#include "game/kit/dialogs/ViewClickListener.h"
#include "game/kit/realname/RealNameDialog.RealNameCallbackListener.h"
#include "game/kit/realname/RealNameDialog.h"
#include "game/kit/services/UserService.h"

namespace aak {

// Set once a notice is shown. It may still name one that is being destroyed, so its users test
// IsDestroying as well.
engine::Ref<LimitTipDialog> LimitTipDialog::limitTipDialogWeakReference;

namespace {

void SetShown(engine::GameObject* go, bool shown) {
    if (go) go->SetActive(shown);
}

void SetLabel(engine::Button* button, const std::string& text) {
    if (!button) return;
    if (auto* marker = button->GetComponent<UIMarker>()) marker->setText(text);
}

// A registration the kit can keep: accepted, with a token of the right form.
bool Usable(bool isok, const std::optional<RegisterResponseData>& reply) {
    return isok && reply && UserService::validateToken(reply->token.value_or(""));
}

constexpr const char* kNoAnswerText = "无法完成实名认证，请确认网络情况并稍后重试。";

}  // namespace

void LimitTipDialog::checkAAKCanvas() { AAKRoot::GetInstance(); }

void LimitTipDialog::showToast(const std::string& text) { AAKRoot::showToast(text); }

void LimitTipDialog::showLimitTipDialog(e_DialogType state, int32_t restrictType, const std::string& title,
                                        const std::string& desc, std::shared_ptr<IOnLimitDialogListener> onResultListener) {
    checkAAKCanvas();
    // A notice that is fading out is still active, so it counts as up until its object is gone.
    if (LimitTipDialog* last = limitTipDialogWeakReference.get();
        last && !last->IsDestroying() && last->gameObject()->activeInHierarchy()) {
        if (last->dialogType != e_DialogType::DEFAULT) return;
        last->dismiss(false);
        limitTipDialogWeakReference.reset();
    }
    AAKRoot* root = AAKRoot::GetInstance();
    engine::GameObject* go = engine::Instantiate(root->limitTipDialogTemplate, root->LayerDialogView()->transform());
    auto* dialog = go ? go->GetComponent<LimitTipDialog>() : nullptr;
    // Without a usable template the request ends here, and its listener is not called.
    if (!dialog) {
        engine::Log::Error("LimitTipDialog: the notice template is missing");
        return;
    }
    go->name = "LimitTipDialog_" + std::to_string(go->GetInstanceID());
    root->AddView(dialog);
    go->SetActive(true);
    dialog->Setup(state, restrictType, title, desc, std::move(onResultListener));
    dialog->show();
    limitTipDialogWeakReference = dialog;
    root->UpdateLayers();
}

// Closes the latest notice whatever its kind, where showLimitTipDialog replaces only a DEFAULT
// one. The listener is not told. The root is null-tested because there may be none.
void LimitTipDialog::forceClose() {
    if (LimitTipDialog* last = limitTipDialogWeakReference.get(); last && !last->IsDestroying()) last->dismiss(false);
    limitTipDialogWeakReference.reset();
    if (AAKRoot::m_Instance) AAKRoot::m_Instance->UpdateLayers();
}

void LimitTipDialog::Awake() {
    BaseDialog::Awake();
    gameObject()->SetActive(false);
}

void LimitTipDialog::Setup(e_DialogType state, int32_t restrict, const std::string& titleText, const std::string& desc,
                           std::shared_ptr<IOnLimitDialogListener> listener) {
    restrictType = restrict;
    dialogType = state;
    onResultListener = std::move(listener);
    title = titleText;
    content = desc;
    onCreate();
}

void LimitTipDialog::onCreate() {
    engine::Ref<LimitTipDialog> self(this);
    if (bt_tip_confirm) {
        // Cleared first so that running onCreate again leaves a single handler and one click
        // counts once. The switch link further down needs no clearing, as assigning its handler
        // replaces the old one.
        bt_tip_confirm->onClick.Clear();
        bt_tip_confirm->onClick.Add([self] {
            if (self) self->onComfirm_Clicked();
        });
    }
    if (bt_tip_quit) {
        bt_tip_quit->onClick.Clear();
        bt_tip_quit->onClick.Add([self] {
            if (self) self->onQuit_Clicked();
        });
    }
    if (tv_title) tv_title->text = title.empty() ? "健康游戏提示" : title;
    if (tv_content) tv_content->text = content;
    SetShown(ll_bubble_popup.get(), false);
    SetShown(ll_auth_switch.get(), false);
    if (ll_auth_switch)
        if (auto* link = ll_auth_switch->GetComponent<ViewClickListener>())
            link->OnViewClicked = [self] {
                if (self) self->onSwitchAccount_Clicked();
            };
    setupByRestrictType();
}

// Chooses the visible controls, the labels and what the quit button does. onSwitched runs it again
// on an open notice, so a part that must not show has to be hidden here, not left as it was.
void LimitTipDialog::setupByRestrictType() {
    engine::GameObject* confirm = bt_tip_confirm ? bt_tip_confirm->gameObject() : nullptr;
    engine::GameObject* quit = bt_tip_quit ? bt_tip_quit->gameObject() : nullptr;
    switch (dialogType) {
        case e_DialogType::DEFAULT:
            SetShown(confirm, true);
            SetLabel(bt_tip_confirm.get(), "确定");
            SetShown(quit, false);
            SetShown(ll_auth_tip.get(), false);
            SetShown(ll_auth_switch.get(), false);
            SetShown(ll_bubble_popup.get(), false);
            forceQuitOnDismiss = false;
            break;
        case e_DialogType::REAL_NAME_REGISTER:
            SetShown(confirm, true);
            SetLabel(bt_tip_confirm.get(), "开始实名认证");
            SetShown(quit, true);
            SetLabel(bt_tip_quit.get(), "退出游戏");
            SetShown(ll_auth_tip.get(), true);
            SetShown(ll_auth_switch.get(), false);
            SetShown(ll_bubble_popup.get(), false);
            // Makes quit call handleExit instead of the negative callback, so declining to
            // register does not simply close the notice.
            forceQuitOnDismiss = true;
            break;
        case e_DialogType::TIME_LIMIT:
            SetShown(confirm, false);
            SetShown(quit, true);
            // Type 1 offers the account switch, and its one button exits through handleExit under
            // its template label. For other types that button is an acknowledgement that answers
            // the negative callback and closes the notice; type 2 also shows ll_auth_tip.
            if (restrictType == 1) {
                SetShown(ll_auth_tip.get(), false);
                SetShown(ll_auth_switch.get(), true);
                forceQuitOnDismiss = true;
            } else {
                SetLabel(bt_tip_quit.get(), "我已了解");
                SetShown(ll_auth_tip.get(), restrictType == 2);
                SetShown(ll_auth_switch.get(), false);
            }
            break;
        case e_DialogType::LOGIN_RETRY:
            SetShown(confirm, true);
            SetLabel(bt_tip_confirm.get(), "重试");
            SetShown(quit, true);
            SetLabel(bt_tip_quit.get(), "退出");
            SetShown(ll_auth_switch.get(), false);
            forceQuitOnDismiss = false;
            break;
    }
    // Must come last, as it reads which buttons the switch left active: DEFAULT puts confirm at x
    // 0, while REAL_NAME_REGISTER puts confirm at 140 and quit at -140.
    layoutButtons();
}

void LimitTipDialog::layoutButtons() {
    // One button sits in the middle; two stand side by side, quit on the left.
    engine::GameObject* confirm = bt_tip_confirm ? bt_tip_confirm->gameObject() : nullptr;
    engine::GameObject* quit = bt_tip_quit ? bt_tip_quit->gameObject() : nullptr;
    // activeSelf reads each button's own flag, so the result does not depend on whether the notice
    // itself is active yet.
    const bool both = confirm && quit && confirm->activeSelf() && quit->activeSelf();
    auto place = [](engine::GameObject* go, float x) {
        if (!go) return;
        auto* rt = go->GetComponent<engine::RectTransform>();
        if (!rt) return;
        engine::Vector2 p = rt->anchoredPosition();
        rt->SetAnchoredPosition({x, p.y});
    };
    place(confirm, both ? 140.0f : 0.0f);
    place(quit, both ? -140.0f : 0.0f);
}

void LimitTipDialog::positive() {
    if (onResultListener) onResultListener->onPositiveButtonClicked();
}

void LimitTipDialog::negative() {
    if (onResultListener) onResultListener->onNegativeButtonClicked();
}

// For a registration request the click only opens the real-name dialog: the notice stays up and
// the listener waits until onRegistered accepts a reply. For the other kinds the click is the
// answer.
void LimitTipDialog::onComfirm_Clicked() {
    if (dialogType == e_DialogType::REAL_NAME_REGISTER) {
        engine::Ref<LimitTipDialog> self(this);
        // Going back asks for the same notice again from copies of its fields, so it works even if
        // this one has been destroyed. If this one is still up, showLimitTipDialog drops the
        // request, because this kind is not replaceable.
        auto back = std::make_shared<BackPressListener>(
            [type = dialogType, restrict = restrictType, t = title, c = content, listener = onResultListener] {
                showLimitTipDialog(type, restrict, t, c, listener);
            });
        RealNameDialog::openRealNameDialog(
            RealNameDialog::e_DialogStrictType::Cancelable,
            std::make_shared<RealNameDialog::RealNameCallbackListener>(
                [self, listener = onResultListener](bool isok, const std::optional<RegisterResponseData>& reply) {
                    onRegistered(self, listener, isok, reply);
                }),
            back);
        return;
    }
    positive();
    if (dialogType == e_DialogType::TIME_LIMIT && restrictType == 1) AntiAddictionCore::getInstance().handleExit();
    dismiss(true);
}

void LimitTipDialog::onQuit_Clicked() {
    // On this path the listener is not told and the notice is not dismissed here.
    if (forceQuitOnDismiss) {
        AntiAddictionCore::getInstance().handleExit();
        return;
    }
    negative();
    dismiss(true);
}

// The notice may be gone by now (closed by a new login); then only its own dismissal is skipped.
void LimitTipDialog::onRegistered(engine::Ref<LimitTipDialog> self, std::shared_ptr<IOnLimitDialogListener> listener,
                                  bool isok, const std::optional<RegisterResponseData>& reply) {
    // A failed registration changes no account data and leaves the notice up, so the player can
    // try again.
    if (!Usable(isok, reply)) {
        if (isok && reply) engine::Log::Error("LimitTipDialog: the registration's token is not usable");
        // The condition groups as (!reply || isok). No reply, or an accepted one with an unusable
        // token, gives the general text; a refusal gives the server's msg, or the fixed text when
        // it has none.
        showToast(!reply || isok ? kNoAnswerText : reply->msg.value_or("无法完成实名认证，请检查证件号。"));
        return;
    }
    AntiAddictionCore& core = AntiAddictionCore::getInstance();
    const std::string typeText = userTypeText(reply->accountType, reply->age);
    core.saveUserInfo();
    core.syncServerTime(reply->srvTime);
    core.resetUserInfo(*reply->token, reply->accountType, reply->age);
    showToast("实名认证成功，当前帐号为" + typeText);
    // Comes after the core has been handed the new account, so a listener that turns to the core
    // works with the registered player. The notice is tested afterwards, since the listener may
    // have closed it.
    if (listener) listener->onPositiveButtonClicked();
    if (self) self->dismiss(true);
}

// Unlike a registration, a switch does not answer onResultListener; its result shows only in the
// core, the toast and this notice.
void LimitTipDialog::onSwitchAccount_Clicked() {
    engine::Ref<LimitTipDialog> self(this);
    RealNameDialog::openRealNameDialog(RealNameDialog::e_DialogStrictType::ByApi,
                                       std::make_shared<RealNameDialog::RealNameCallbackListener>(
                                           [self](bool isok, const std::optional<RegisterResponseData>& reply) { onSwitched(self, isok, reply); }));
}

void LimitTipDialog::onSwitched(engine::Ref<LimitTipDialog> self, bool isok, const std::optional<RegisterResponseData>& reply) {
    if (!Usable(isok, reply)) {
        if (isok && reply) engine::Log::Error("LimitTipDialog: the registration's token is not usable");
        showToast(!reply || isok ? kNoAnswerText : reply->msg.value_or("无法完成实名认证，请稍后重试。"));
        return;
    }
    const std::string typeText = userTypeText(reply->accountType, reply->age);
    AntiAddictionCore::getInstance().resetUserInfo(*reply->token, reply->accountType, reply->age);
    // A type of 0 is replaced by the one derived from the age; any other type is taken as it is.
    const int32_t type = reply->accountType != 0 ? reply->accountType : UserService::getUserTypeByAge(reply->age);
    // Both tests must hold: type 4 with age 17, or type 3 with age 20, keeps the notice up. It is
    // then laid out again with its old kind and restrictType, so the limit stays in force on
    // screen.
    if (type == 4 && reply->age >= 18) {
        showToast("实名认证成功，\n当前帐号为" + typeText);
        if (self) self->dismiss(true);
    } else {
        showToast("实名认证成功。");
        if (self) self->setupByRestrictType();
    }
}

// The age counts only when accountType is 0: type 2 with age 30 still reads "16岁以下未成年用户". An
// unlisted type gives an empty text.
std::string LimitTipDialog::userTypeText(int32_t accountType, int32_t age) {
    switch (accountType != 0 ? accountType : UserService::getUserTypeByAge(age)) {
        case 0: return "未认证用户";
        case 1: return "8岁以下未成年用户";
        case 2: return "16岁以下未成年用户";
        case 3: return "18岁以下未成年用户";
        case 4: return "成年人用户";
        default: return "";
    }
}

}  // namespace aak
