/*
 * Turns the count-down's state into what the player sees. CountTimeService passes in the seconds
 * left; the texts come from CommonConfig, the account type from AntiAddictionCore, and the output
 * goes to AAKRoot or LimitTipDialog. Without a current user no tip or deny notice is shown.
 */
#include "game/kit/countdown/AntiAddictionPlatform.h"

#include <string>

#include "engine/core/Log.h"
#include "game/kit/CommonConfig.h"
#include "game/kit/core/AntiAddictionCore.h"
#include "game/kit/countdown/PopCountTimeTipView.h"
#include "game/kit/dialogs/AAKRoot.h"
#include "game/kit/dialogs/LimitTipDialog.OnLimitDialogListener.h"
#include "game/kit/dialogs/LimitTipDialog.h"

namespace aak {
namespace {

std::string ReplaceAll(std::string text, const std::string& marker, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that contains the marker is
    // not replaced again.
    for (size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + with.size()))
        text.replace(at, marker.size(), with);
    return text;
}

}  // namespace

void AntiAddictionPlatform::showCountTimePop(int32_t seconds) {
    engine::Log::Warning("[AntiAddictionKit]showCountTimePop seconds = " + std::to_string(seconds));
    const auto& user = AntiAddictionCore::getInstance().getCurrentUser();
    if (!user) return;
    if (seconds <= 0) {
        dismissCountTimePop();
        return;
    }
    const CommonConfig& texts = CommonConfig::getInstance();
    std::string text;
    // Minutes are rounded up: 61 s gives 60 / 60 + 1 = 2, 120 s gives 2 and 121 s gives 3. From 60
    // s down the fixed limit text is used.
    if (user->accountType <= 0)
        text = "您尚未登记实名认证信息，需要登记实名信息后才可进行游戏。";
    else if (seconds > 60)
        text = ReplaceAll(texts.strictRemainMessage, "#分钟#", std::to_string((seconds - 1) / 60 + 1) + "分钟");
    else
        text = texts.strictLimitMessage;
    AAKRoot* root = AAKRoot::GetInstance();
    root->updatePopupTip("温馨提醒", text);
    if (texts.enablePopupTips) root->popupTipAnimate();
}

// Until the login notice is answered the label gets 0, whatever time is left.
void AntiAddictionPlatform::updateCountDownTips(int32_t seconds) { AAKRoot::updateCountDownTips(inGameplay ? seconds : 0); }

void AntiAddictionPlatform::showDenyPopup() {
    // Open dialogs and the tip go first, even when no user is logged in and no new notice follows.
    LimitTipDialog::forceClose();
    dismissCountTimePop();
    const auto& user = AntiAddictionCore::getInstance().getCurrentUser();
    if (!user) return;
    const CommonConfig& texts = CommonConfig::getInstance();
    const bool unregistered = user->accountType <= 0;
    // Serves as both handlers, so either answer asks the game to quit.
    auto quit = [] { AntiAddictionCore::getInstance().handleExit(); };
    LimitTipDialog::showLimitTipDialog(
        unregistered ? LimitTipDialog::e_DialogType::REAL_NAME_REGISTER : LimitTipDialog::e_DialogType::TIME_LIMIT, 1,
        texts.mentionTitle, unregistered ? texts.unidentifyMessage : texts.mentionMessage + texts.strictLimitMessage,
        std::make_shared<LimitTipDialog::OnLimitDialogListener>(quit, quit));
}

void AntiAddictionPlatform::dismissCountTimePop() { AAKRoot::GetInstance()->dismissCountTimePop(); }

void AntiAddictionPlatform::dismissCountTimePopSimple() { AAKRoot::GetInstance()->dismissCountTimePop(); }

}  // namespace aak
