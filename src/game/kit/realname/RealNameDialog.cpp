/*
 * Runs the real-name form: it opens a copy of the template, checks the name and identity number
 * locally, posts them for registration and reports the outcome to the listener. The strict mode
 * and the back listener are stored first, since onCreate chooses and wires the buttons from them.
 * A rejected or failed registration leaves the form open for another try, while an accepted one
 * with a usable token dismisses it. Listeners may close or replace the form while they run, so
 * handlers hold a Ref to it and test it again after each call out.
 */
#include "game/kit/realname/RealNameDialog.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/core/Utf8.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/realname/UnitUtils.h"
#include "game/kit/services/HttpService.h"
#include "game/kit/services/SrvMessageListener.h"
#include "game/kit/services/SrvRegisterListener.h"
#include "game/kit/services/UserService.h"

namespace aak {

// The form opened last, kept so that the next one opened can dismiss it.
engine::Ref<RealNameDialog> RealNameDialog::realNameAndPhoneDialogWeakReference;

namespace {

// Works on code points and covers Unicode spaces beyond ASCII, such as the ideographic space
// 0x3000 that Chinese input methods produce.
bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

void Show(engine::Button* button, bool shown) {
    if (button) button->gameObject()->SetActive(shown);
}

}  // namespace

// Decoding first keeps multi-byte characters whole. A text of nothing but white space comes out
// empty.
std::string RealNameDialog::trim(const std::string& text) {
    std::vector<char32_t> cps = engine::utf8::Decode(text);
    size_t begin = 0, end = cps.size();
    while (begin < end && IsWhiteSpace(cps[begin])) ++begin;
    while (end > begin && IsWhiteSpace(cps[end - 1])) --end;
    return engine::utf8::Encode(std::vector<char32_t>(cps.begin() + static_cast<std::ptrdiff_t>(begin),
                                                      cps.begin() + static_cast<std::ptrdiff_t>(end)));
}

// Accepts CJK ideographs from 0x4E00 to 0x9FA5 and the middle dot 0xB7 used inside transliterated
// names. The minimum of two counts code points, not bytes, as a single ideograph already takes
// three bytes in UTF-8. Latin letters and inner spaces fail.
bool RealNameDialog::isValidName(const std::string& name) {
    std::vector<char32_t> cps = engine::utf8::Decode(name);
    if (cps.size() < 2) return false;
    for (char32_t c : cps)
        if (!((c >= 0x4E00 && c <= 0x9FA5) || c == 0xB7)) return false;
    return true;
}

void RealNameDialog::Awake() {
    BaseDialog::Awake();
    // Starts hidden; openRealNameDialog activates the copy after adding it to the root.
    gameObject()->SetActive(false);
}

bool RealNameDialog::isEditing() const {
    return (et_name && et_name->isFocused()) || (et_identify && et_identify->isFocused());
}

// Whether a tap on the back button's centre would land on it (shown, faded in, nothing over it).
bool RealNameDialog::backReachable() const {
    if (!bt_back || !bt_back->isActiveAndEnabled() || !bt_back->IsInteractable()) return false;
    const auto* rect = bt_back->gameObject()->GetComponent<engine::RectTransform>();
    if (!rect) return false;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so half their sum is the centre.
    const engine::Vector2 centre = engine::RectTransformUtility::WorldToScreenPoint(
        engine::RectTransformUtility::EventCameraOf(rect), (corners[0] + corners[2]) * 0.5f);
    const auto hit = engine::EventSystem::Raycast(centre);
    if (!hit || !hit->gameObject) return false;
    // The hit may be a child of the button, such as its label, so the parents are searched as
    // well.
    for (engine::Transform* t = hit->gameObject->transform(); t; t = t->parent())
        if (t == bt_back->transform()) return true;
    return false;
}

void RealNameDialog::Update() {
    // A field that had the focus last frame may have lost it to this very key press.
    const bool editing = isEditing() || wasEditing_;
    // Stored after the old value was used and before the early return, so it stays current in
    // every frame. If Escape takes the focus from a field, isEditing() is already false but the
    // stored flag is still true, and that press does not also leave the form.
    wasEditing_ = isEditing();
    if (editing || IsDismissing || !backPressListener) return;
    // Goes through onClick so that the key does just what a tap does. backReachable has already
    // ruled out a null bt_back.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) && backReachable()) bt_back->onClick.Invoke();
}

void RealNameDialog::openRealNameDialog(e_DialogStrictType strict, std::shared_ptr<IRealNameCallbackListener> listener,
                                        std::shared_ptr<IBackPressListener> backPressListener) {
    AAKRoot* root = AAKRoot::GetInstance();
    engine::GameObject* go = engine::Instantiate(root->realNameDialogTemplate, root->LayerDialogView()->transform());
    auto* form = go ? go->GetComponent<RealNameDialog>() : nullptr;
    // On this path the listener is not called; the failure only reaches the log.
    if (!form) {
        engine::Log::Error("RealNameDialog: the form template is missing");
        return;
    }
    go->name = "RealNameDialog_" + std::to_string(go->GetInstanceID());
    root->AddView(form);
    go->SetActive(true);
    form->strict = strict;
    form->onResultListener = std::move(listener);
    form->backPressListener = std::move(backPressListener);
    form->onCreate();
    form->show();
    // Comes last, so the earlier form is dismissed only once the new one is showing.
    saveDialogReference(form);
}

// Configures an existing form in the same way as openRealNameDialog, but does not add it to the
// root, show it or record it as the latest.
void RealNameDialog::setup(e_DialogStrictType strictType, std::shared_ptr<IRealNameCallbackListener> listener,
                           std::shared_ptr<IBackPressListener> back) {
    strict = strictType;
    onResultListener = std::move(listener);
    backPressListener = std::move(back);
    onCreate();
}

void RealNameDialog::saveDialogReference(RealNameDialog* form) {
    // Reopening the same form must not dismiss it, and one that is being destroyed or is already
    // hidden needs no dismissal.
    if (RealNameDialog* last = realNameAndPhoneDialogWeakReference.get();
        last && last != form && !last->IsDestroying() && last->gameObject()->activeInHierarchy())
        last->dismiss(false);
    realNameAndPhoneDialogWeakReference = form;
}

// Can run again on the same form: handlers are cleared before they are added, so one click does
// not fire twice.
void RealNameDialog::onCreate() {
    SetWait(false);
    engine::Ref<RealNameDialog> self(this);
    if (bt_back) {
        bt_back->onClick.Clear();
        if (backPressListener) {
            Show(bt_back.get(), true);
            bt_back->onClick.Add([self] {
                if (!self) return;
                // The local copy keeps the listener alive even if onBack destroys the form that
                // owns it.
                if (auto back = self->backPressListener) back->onBack();
                if (self) self->dismiss(true);
            });
        } else {
            Show(bt_back.get(), false);
        }
    }
    if (bt_close) {
        // A back listener replaces the close button with the back button, whatever the strict
        // mode. Without one, only NotCancelable hides close.
        if (strict == e_DialogStrictType::NotCancelable || backPressListener) {
            Show(bt_close.get(), false);
        } else {
            Show(bt_close.get(), true);
            bt_close->onClick.Clear();
            bt_close->onClick.Add([self] {
                if (self) self->onClose();
            });
        }
    }
    if (bt_sumbit) {
        bt_sumbit->onClick.Clear();
        bt_sumbit->onClick.Add([self] {
            if (self) self->onSubmitClicked();
        });
    }
    if (tv_tip) tv_tip->text = kTipText;
}

void RealNameDialog::callback(bool isok, const std::optional<RegisterResponseData>& reply) {
    // The copied pointer keeps the listener alive if it destroys this form during the call.
    // Without a listener the result is dropped.
    if (auto listener = onResultListener) listener->OnCallback(isok, reply);
}

// Closing reports false with no data and dismisses at once, except under ForceRealName, where the
// user has to confirm first. Confirming reports false with error data instead, and the empty
// second function leaves the form as it is.
void RealNameDialog::onClose() {
    if (strict != e_DialogStrictType::ForceRealName) {
        engine::Ref<RealNameDialog> self(this);
        callback(false, std::nullopt);
        if (self) dismiss(true);
        return;
    }
    engine::Ref<RealNameDialog> self(this);
    AAKRoot::GetInstance()->showAlertDialog(
        "", "确定不进行实名登记吗？", "不登记", "",
        [self] {
            if (!self) return;
            self->callback(false, RegisterResponseData::createErrorData("用户已取消"));
            if (self) self->dismiss(true);
        },
        [] {});
}

void RealNameDialog::onSubmitClicked() {
    // One registration at a time: a second submit while the first is under way is ignored.
    if (isWaiting() || IsDismissing) return;
    // A missing field reads as empty text, which then fails the name check like any blank entry.
    const std::string name = trim(et_name ? et_name->text() : "");
    const std::string identify = trim(et_identify ? et_identify->text() : "");
    const bool nameOk = isValidName(name);
    const bool identifyOk = UnitUtils::checkIdentify(identify);
    if (nameOk && identifyOk) {
        onSubmit(name, identify);
        return;
    }
    // One message at a time: when both entries are wrong, the name is reported first.
    AAKRoot::showToast(nameOk ? "请输入有效身份证号码" : "请输入有效姓名");
}

void RealNameDialog::SetWait(bool wait) {
    if (m_waitLayer) m_waitLayer->SetActive(wait);
}

void RealNameDialog::onSubmit(const std::string& name, const std::string& identify) {
    SetWait(true);
    engine::Ref<RealNameDialog> self(this);
    // An answer for a form that has been replaced or closed meanwhile is dropped.
    auto alive = [self] { return self && !self->IsDismissing && !self->IsDestroying(); };
    // The identity number goes before the name; both are strings, so swapping them would still
    // compile. The message listener at the end does not hold the form, so its texts reach
    // CommonConfig even after the form has closed.
    HttpService::postHttpRegister(
        identify, name, CommonConfig::bundleId,
        std::make_shared<SrvRegisterListener>(
            [self, alive](const RegisterResponseData& reply) {
                if (!alive()) return;
                // Lifted before any callback, because onSubmitClicked ignores clicks while the
                // form is waiting and a retry would otherwise be blocked.
                self->SetWait(false);
                if (!reply.isok) {
                    engine::Log::Info("postHttpRegister not valid id");
                    self->callback(false, reply);
                    return;
                }
                // A missing token is checked as empty text.
                if (!UserService::validateToken(reply.token.value_or(""))) {
                    // Accepted, but no account can be kept without a proper token.
                    engine::Log::Error("RealNameDialog: postHttpRegister :the answer's token is not usable");
                    self->callback(false, std::nullopt);
                    return;
                }
                engine::Log::Info("postHttpRegister isok");
                self->callback(true, reply);
                if (self) self->dismiss(true);
            },
            [self, alive](const std::string& failure) {
                if (!alive()) return;
                self->SetWait(false);
                engine::Log::Error("RealNameDialog: postHttpRegister :" + failure);
                self->callback(false, std::nullopt);
            }),
        std::make_shared<SrvMessageListener>(
            [](const std::map<std::string, std::string>& texts) { CommonConfig::getInstance().updateFromMaps(&texts); }));
}

}  // namespace aak
