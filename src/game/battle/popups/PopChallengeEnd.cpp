/*
 * Fills and opens the result board of a finished challenge battle, then serves its buttons:
 * another battle, the way back, or a picture of the board with a message. GenerateChallengeEnd
 * opens the board once and raises isChallengeEndStart, which also keeps a later Start from hiding
 * it again. When Start runs first, it stores the board's own scale, the size the opening tween
 * grows to. Sharing runs as a coroutine and words its message from isClear, which is stored at
 * opening.
 */
#include "game/battle/popups/PopChallengeEnd.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/ScreenCapture.h"
#include "engine/tween/Tweens.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/util/RectTransformExtension.h"

using CM = Constants::ChallengeMode;
using SCENE = Constants::SCENE;

// The order is tied to setLvs: GenerateChallengeEnd writes the level of entry i into text i, so
// moving an entry here without moving its text puts a level beside the wrong label.
const std::array<PopChallengeEnd::SCT, PopChallengeEnd::LV_COUNT>& PopChallengeEnd::LvKinds() {
    static const std::array<SCT, LV_COUNT> kinds = {
        SCT::PotHP,        SCT::MonsterHp,    SCT::MonsterAtk,  SCT::GameSpeedUp, SCT::FoodRespawn, SCT::SlimeUp,
        SCT::SkeltonUp,    SCT::KinokoUp,     SCT::GolemUp,     SCT::WitchUp,     SCT::DragonUp,    SCT::SkillFighter,
        SCT::SkillHealer,  SCT::SkillWizard,  SCT::SkillBrave,  SCT::SkillManager, SCT::SkillQueen};
    return kinds;
}

std::string PopChallengeEnd::TimeText(CM mode, float elapsed) {
    float cap = 0;
    bool endless = false;
    switch (mode) {
    case CM::OneFiveMin:
    case CM::TwoFiveMin: cap = 300; break;
    case CM::OneSevenMin:
    case CM::TwoSevenMin: cap = 420; break;
    case CM::OneTenMin:
    case CM::TwoTenMin: cap = 600; break;
    case CM::OneMugen:
    case CM::TwoMugen: endless = true; break;
    default: break;
    }
    // Negative times become 0 before the cap, and the cast below drops the fraction: 65.9 in a
    // five-minute mode gives "01:05", while 310 is cut to 300 and gives "05:00". Minutes are not
    // folded into hours, so 3725 in an endless mode reads "62:05".
    float shown = elapsed > 0 ? elapsed : 0;
    if (!endless) shown = std::min(shown, cap);
    const auto s = static_cast<long long>(shown);
    const long long minutes = s / 60, seconds = s % 60;
    return (minutes < 10 ? "0" : "") + std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

std::string PopChallengeEnd::ShareMessage(CM mode, bool isWin) {
    std::string text;
    if (mode == CM::OneMugen) {
        text = "無限モードに挑戦中！\r\n今回の記録はこんな感じ。";
    } else {
        text = "チャレンジモード";
        text += mode == CM::OneSevenMin ? "(7分)" : mode == CM::OneTenMin ? "(10分)" : "(5分)";
        text += isWin ? "クリア！\r\n今回の記録はこんな感じ。" : "失敗...\r\n今回の記録はこんな感じ。";
    }
    return text + "\r\n\r\n#Quibblepot #キブルポット";
}

void PopChallengeEnd::Start() {
    if (isChallengeEndStart) return;
    if (buttonCanvas) buttonCanvas->SetActive(false);
    if (resultBoard) {
        boardScale_ = resultBoard->transform()->localScale;
        resultBoard->SetActive(false);
    }
    if (pshotoWhiteBack) pshotoWhiteBack->SetActive(false);
    gameObject()->SetActive(false);
}

void PopChallengeEnd::GenerateChallengeEnd(int64_t money, float elapsed, bool isWin) {
    if (isChallengeEndStart) return;
    isChallengeEndStart = true;
    isClear = isWin;
    gameObject()->SetActive(true);
    if (resultBoard) resultBoard->SetActive(true);
    if (mpManagerGotMP) mpManagerGotMP->SetMP(money);
    if (time) time->text = TimeText(Main::challengeMode, elapsed);
    // Shifts plusObj left by half the font size, rounded up, for each character after the first,
    // so it keeps clear of a longer number. With size 30 and the text "1500" that is 15 * 3 = 45
    // units. The shift is relative, so running it twice would move the object twice; the guard at
    // the top prevents that.
    if (plusObj) {
        const int fontSize = mpText ? mpText->fontSize : 0;
        const std::string shown = mpText ? mpText->text : std::to_string(money);
        const int chars = static_cast<int>(shown.size());
        plusObj->transform()->localPosition.x -= std::ceil(static_cast<float>(fontSize) * 0.5f) * static_cast<float>(chars - 1);
    }
    if (buttonCanvas) buttonCanvas->SetActive(true);
    if (resultBoard) {
        // The scale drops to zero at once, so the board stays unseen through the one-second delay;
        // OutBack then grows it slightly past boardScale_ before it settles.
        resultBoard->transform()->localScale = {0, 0, 1};
        engine::Tweens::Scale(resultBoard->transform(), boardScale_, 0.4f)
            .SetDelay(1)
            .SetEase(engine::Ease::OutBack)
            .LinkTo(resultBoard.get());
    }
    const auto& kinds = LvKinds();
    for (size_t i = 0; i < LV_COUNT; ++i)
        if (setLvs[i]) setLvs[i]->text = std::to_string(ChaLvupData::LvCheck(kinds[i]));
}

void PopChallengeEnd::toRetry() {
    if (soundM) soundM->SEUI_OK();
    if (FadeManager* fade = FadeManager::Instance())
        fade->LoadScene(Main::isChallengeBattle() ? SCENE::CHALLENGE_Game : SCENE::Game, -1, true);
}

void PopChallengeEnd::OnToMap() {
    if (soundM) soundM->SEUI_OK();
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(SCENE::CHALLENGE, -1, false);
}

void PopChallengeEnd::OnShare() {
    if (soundM) soundM->SEUI_PopOpen();
    StartCoroutine(ShareRoutine());
}

engine::Routine PopChallengeEnd::ShareRoutine() {
    // The pixels can only be read once the frame has been drawn, hence the wait before the
    // capture.
    co_await engine::WaitForEndOfFrame();
    if (pshotoWhiteBack) pshotoWhiteBack->SetActive(true);
    {
        engine::Picture picture;
        if (screenShotRect) {
            engine::Rect r = RectTransformExtension::GetScreenRect(screenShotRect.get());
            // Cuts the size to whole pixels, for example 640.7 to 640.
            r.width = std::trunc(r.width);
            r.height = std::trunc(r.height);
            picture = engine::ScreenCapture::ReadPixels(r);
        }
        const std::string message = ShareMessage(Main::challengeMode, isClear);
        // Without screenShotRect the picture is still empty here, and the observer gets it with
        // the message all the same.
        if (shareObserver) shareObserver(picture, message);
    }
    if (pshotoWhiteBack) pshotoWhiteBack->SetActive(false);
}
