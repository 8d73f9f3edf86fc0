/*
 * Opens the defeat popup and serves its retry and map buttons. Start and GenerateGameOver both go
 * through SetUp, which works once, so either may run first; when the popup is already open, Start
 * leaves everything visible. A challenge battle shows the figures but stops short of the result
 * board and buttons.
 */
#include "game/battle/popups/PopGameOver.h"

#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

using SCENE = Constants::SCENE;

void PopGameOver::SetUp() {
    if (setUp_) return;
    setUp_ = true;
    if (animLogo) animLogo->AnimationSet(GameoverLogo.get(), "GAMEOVER", 1);
    if (animHikizuri) animHikizuri->AnimationSet(HikizuriAnim.get(), "hikizuri", 0);
    if (animBat) animBat->AnimationSet(BatAnim.get(), "komori", 0);
    if (resultBoard) resultBoardScale_ = resultBoard->transform()->localScale;
    // The map stays locked until stage 1 of area 1 has a clear record. The button is greyed and
    // stops taking touches, and toSelect tests mapLocked_ as well, so a direct call is refused
    // too.
    mapLocked_ = SaveDataManager::LoadToClearStage(1, 1) == Constants::ClearStat::None;
    if (mapLocked_) {
        if (toMapImage) toMapImage->color = engine::Color(0.5f, 0.5f, 0.5f, 1);
        if (toMapRaycast) toMapRaycast->raycastTarget = false;
    }
}

void PopGameOver::Start() {
    SetUp();
    if (isGameoverStart) return;
    if (backGround) backGround->gameObject()->SetActive(false);
    if (AdRectan) AdRectan->SetActive(false);
    for (AnimationController* a : {animLogo.get(), animHikizuri.get(), animBat.get()})
        if (a) a->SetVisible(false, true);
    if (buttonCanvas) buttonCanvas->SetActive(false);
    if (resultBoard) resultBoard->SetActive(false);
}

void PopGameOver::GenerateGameOver(uint32_t gain) {
    if (isGameoverStart) return;
    SetUp();
    isGameoverStart = true;
    if (soundM) soundM->SEGameOver();
    gameObject()->SetActive(true);
    if (backGround) backGround->gameObject()->SetActive(true);
    if (resultBoard) resultBoard->SetActive(true);
    if (mpManagerGotMP) mpManagerGotMP->SetMP(gain);
    if (plusObj) {
        const int fontSize = mpText ? mpText->fontSize : 0;
        const int chars = static_cast<int>(std::to_string(gain).size());
        // Shifts plusObj left by half the font size, rounded up, for each digit after the first:
        // size 30 and a gain of 1200 give 15 * 3 = 45 units, while a single digit gives no shift.
        plusObj->transform()->localPosition.x -= std::ceil(fontSize * 0.5f) * static_cast<float>(chars - 1);
    }
    for (AnimationController* a : {animLogo.get(), animHikizuri.get(), animBat.get()})
        if (a) a->SetVisible(true, false);
    if (animLogo) animLogo->AnimationStart("GAMEOVER", 1);
    for (engine::GameObject* o : {visoutCharactersPlayer.get(), visoutCharactersEnemy.get(), visoutEffects.get()})
        if (o) o->SetActive(false);
    for (auto& v : visOuts)
        if (v) v->SetActive(false);
    // The figures are running by now, but the board switched on above is hidden again, and neither
    // the board's tween nor the buttons follow.
    if (Main::isChallengeBattle()) {
        if (resultBoard) resultBoard->SetActive(false);
        return;
    }
    if (resultBoard) {
        // Zero scale keeps the board unseen during the one-second delay before it grows to the
        // size SetUp stored.
        resultBoard->transform()->localScale = {0, 0, 1};
        engine::Tweens::Scale(resultBoard->transform(), resultBoardScale_, 0.4f)
            .SetDelay(1)
            .SetEase(engine::Ease::OutBack)
            .LinkTo(resultBoard.get());
    }
    if (buttonCanvas) buttonCanvas->SetActive(true);
}

void PopGameOver::toRetry() {
    if (soundM) soundM->SEUI_OK();
    if (FadeManager* fade = FadeManager::Instance())
        fade->LoadScene(Main::isChallengeBattle() ? SCENE::CHALLENGE_Game : SCENE::Game, -1, true);
}

void PopGameOver::toSelect() {
    if (mapLocked_) return;
    if (soundM) soundM->SEUI_OK();
    if (FadeManager* fade = FadeManager::Instance())
        fade->LoadScene(Main::isChallengeBattle() ? SCENE::CHALLENGE : SCENE::MAP, -1, true);
}
