/*
 * Runs the win popup as a timed chain. GenerateGameClear fills in the gain and fades the
 * background, the end of the fade calls SpotLightStart, and the arrival of the right figure calls
 * ClearAnimationStart. From there FixedUpdate counts up to the logo, waits for it to finish and
 * opens the result board. Start and GenerateGameClear may come in either order: setUp_ makes
 * whichever is first do the preparation. The exits depend on isNextStory, decided at opening, and
 * on the battle mode.
 */
#include "game/battle/popups/PopGameClear.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/framework/GameAdManager.h"

using SCENE = Constants::SCENE;

namespace {
// Does nothing when there is no FadeManager instance, so the buttons then have no effect.
void LoadScene(SCENE scene, bool interstitial) {
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(scene, -1, interstitial);
}
}  // namespace

void PopGameClear::Start() {
    if (setUp_) return;
    setUp_ = true;
    if (animLogo) animLogo->AnimationSet(GameclearLogo.get(), "GAMEOVER", 1);
    if (animKinokoL) animKinokoL->AnimationSet(kinokoL.get(), "fanfare_left", 1);
    if (animKinokoR) animKinokoR->AnimationSet(kinokoR.get(), "fanfare_right", 1);
    // The board's own scale has to be read before the opening sets it to zero, since it is the
    // target of the later tween.
    if (resultBoard) resultBoardScale_ = resultBoard->transform()->localScale;
    if (isGameclearStart) return;  // opened before its first step
    gameObject()->SetActive(false);
    if (backGround) backGround->gameObject()->SetActive(false);
    if (spotLight) spotLight->SetActive(false);
    if (buttonCanvas) buttonCanvas->SetActive(false);
    if (resultBoard) resultBoard->SetActive(false);
    for (AnimationController* a : {animLogo.get(), animKinokoL.get(), animKinokoR.get()})
        if (a) a->SetVisible(false, true);
}

void PopGameClear::GenerateGameClear(uint32_t gain) {
    if (isGameclearStart) return;
    isGameclearStart = true;
    // Opened before Start: the same preparation is done here, and with setUp_ raised the later
    // Start returns at once instead of hiding the open popup.
    if (!setUp_) {
        setUp_ = true;
        if (resultBoard) resultBoardScale_ = resultBoard->transform()->localScale;
        if (animLogo) animLogo->AnimationSet(GameclearLogo.get(), "GAMEOVER", 1);
        if (animKinokoL) animKinokoL->AnimationSet(kinokoL.get(), "fanfare_left", 1);
        if (animKinokoR) animKinokoR->AnimationSet(kinokoR.get(), "fanfare_right", 1);
        for (AnimationController* a : {animLogo.get(), animKinokoL.get(), animKinokoR.get()})
            if (a) a->SetVisible(false, true);
    }
    isDougaOK = GameAdManager::Instance()->IsVideoAdAvaliable();
    if (dougaButtonImage) dougaButtonImage->sprite = isDougaOK ? dougaButtonPic : dougaButtonNGPic;
    gotMP = gain;
    if (mpManagerGotMP) mpManagerGotMP->SetMP(gain);
    // Widened before doubling, so a gain above half the uint32_t range is still shown correctly.
    if (mpManagerDoubleMP) mpManagerDoubleMP->SetMP(static_cast<int64_t>(gain) * 2);
    gameObject()->SetActive(true);
    if (buttonCanvas) buttonCanvas->SetActive(Main::isNormalBattle());
    if (backGround) {
        backGround->gameObject()->SetActive(true);
        // The order is lowered to 0 only for the length of the fade; SpotLightStart puts the saved
        // value back.
        prevBGOrder = backGround->sortingOrder;
        backGround->sortingOrder = 0;
        backGround->color.a = 0;
        engine::Ref<PopGameClear> self = this;
        // The fade's end carries the sequence on. The callback tests its reference first, because
        // the popup may be gone by then.
        engine::Tweens::Fade(backGround.get(), 0.2f, 0.5f).LinkTo(backGround.get()).OnComplete([self] {
            if (self) self->SpotLightStart();
        });
    } else {
        SpotLightStart();
    }
    for (auto& v : visouts)
        if (v) v->SetActive(false);
    isNextStory = false;
    // A timed challenge can end while the stage is still a fifth one: only a normal battle
    // leads into the next story.
    if (Main::isNormalBattle() && Main::currentStage == 5) {
        // The story start is set first and withdrawn again when story skipping is on and
        // isLoockedStory answers true. In that case isNextStory stays false, and toSelect leads to
        // the map instead of the story.
        Main::ClearStoryStartSet();
        const uint8_t story = Constants::StagenoToStoryno(Main::currentStage);
        if (SaveDataManager::isStorySkip && SaveDataManager::isLoockedStory(Main::currentArea, story)) {
            Main::ClearStoryStartReset();
        } else {
            isNextStory = true;
            if (mapButton && nextStoryButtonPic) mapButton->sprite = nextStoryButtonPic;
        }
    }
}

void PopGameClear::SpotLightStart() {
    if (backGround) backGround->sortingOrder = prevBGOrder;
    if (spotLight) {
        spotLight->SetActive(true);
        engine::Transform* t = spotLight->transform();
        t->localScale = {0, t->localScale.y, t->localScale.z};
        engine::Tweens::ScaleX(t, 1, 0.1f).LinkTo(spotLight.get());
    }
    engine::Ref<PopGameClear> self = this;
    bool rightMoving = false;
    // Each figure starts 5 units outside its resting place and slides home in half a second: with
    // a home x of 3 the right one starts at 8, a left one at -2. Only the right one's arrival
    // starts the fanfare, so it is not started twice.
    for (AnimationController* a : {animKinokoL.get(), animKinokoR.get()}) {
        if (!a || !a->currentAnim) continue;
        const bool right = a == animKinokoR.get();
        engine::Transform* t = a->currentAnim->transform();
        const engine::Vector3 home = t->localPosition;
        t->localPosition = {home.x + (right ? 5.0f : -5.0f), home.y, home.z};
        a->SetVisible(true, false);
        engine::Tween tw = engine::Tweens::MoveLocal(t, home, 0.5f).LinkTo(a->currentAnim.get());
        if (right) {
            rightMoving = true;
            tw.OnComplete([self] {
                if (self) self->ClearAnimationStart();
            });
        }
    }
    // With no right figure no tween would report back, so the fanfare starts directly; otherwise
    // the logo and the result board would never come.
    if (!rightMoving) ClearAnimationStart();
}

// Hands the sequence over to FixedUpdate: isLogoStart lets it begin counting, from zero, towards
// the logo.
void PopGameClear::ClearAnimationStart() {
    if (animKinokoL) animKinokoL->AnimationStart("fanfare_left", 1);
    if (animKinokoR) animKinokoR->AnimationStart("fanfare_right", 1);
    isLogoStart = true;
    logoStartCnt = 0;
    isMaouAnimStart = true;
}

void PopGameClear::FixedUpdate() {
    if (!isGameclearStart) return;
    // While no video is available, asks again on every tenth fixed step and swaps the button
    // picture once one is. After that the asking stops.
    if (!isDougaOK && ++dougaChecker >= 10) {
        dougaChecker = 0;
        if (GameAdManager::Instance()->IsVideoAdAvaliable()) {
            isDougaOK = true;
            if (dougaButtonImage) dougaButtonImage->sprite = dougaButtonPic;
        }
    }
    if (isLogoStart && ++logoStartCnt >= LOGO_START_CHECK) {
        isLogoStart = false;
        if (animLogo) {
            animLogo->SetVisible(true, false);
            animLogo->AnimationStart("GAMEOVER", 1);
        }
        isLogoPlaying = true;
        // Leaves this step here, so the logo is not asked whether it still plays in the same step
        // that started it.
        return;
    }
    // A missing animLogo counts as finished, so the result board still opens without one.
    if (isLogoPlaying && !(animLogo && animLogo->IsAnimationPlay())) {
        isLogoPlaying = false;
        if (resultBoard) {
            resultBoard->SetActive(true);
            // In a normal battle the board grows from zero; otherwise it appears at its present
            // scale straight away.
            if (Main::isNormalBattle()) {
                resultBoard->transform()->localScale = {0, 0, 1};
                engine::Tweens::Scale(resultBoard->transform(), resultBoardScale_, 0.4f)
                    .SetDelay(1)
                    .SetEase(engine::Ease::OutBack)
                    .LinkTo(resultBoard.get());
            }
        }
        if (Main::isChallengeBattle()) isChallengeResultOpen = true;
        if (soundM) soundM->BGMPlayResult();
    }
}

// A challenge battle is tested first, so it returns to the challenge screen whatever isNextStory
// says. Only the way to the map asks for an interstitial.
void PopGameClear::toSelect() {
    if (soundM) soundM->SEUI_OK();
    if (Main::isChallengeBattle()) LoadScene(SCENE::CHALLENGE, false);
    else if (isNextStory) LoadScene(SCENE::STORY, false);
    else LoadScene(SCENE::MAP, true);
}

void PopGameClear::toVideo() {
    if (!Main::isNormalBattle() || videoPressed_) return;
    // One video per popup: further presses while it plays or during the fade pay nothing.
    videoPressed_ = true;
    engine::Ref<PopGameClear> self = this;
    GameAdManager::Instance()->ShowVideo(
        [self] {
            if (self) self->GetVideoMP();
        },
        [self] {
            if (self) self->videoPressed_ = false;
        });
}

// Credits the gain one more time, not twice, while prevGotMP takes the doubled total: a gain of
// 150 adds 150 and records 300. It then leaves the scene without an interstitial.
void PopGameClear::GetVideoMP() {
    SaveDataManager::GotMagicPower(gotMP);
    Main::prevGotMP = gotMP * 2;
    LoadScene(isNextStory ? SCENE::STORY : SCENE::MAP, false);
}

void PopGameClear::toRetry() { LoadScene(Main::isChallengeBattle() ? SCENE::CHALLENGE_Game : SCENE::Game, false); }
