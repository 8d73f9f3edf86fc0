/*
 * Runs the stage select scene: Start sets it up from the save, and FixedUpdate moves on whatever
 * waits for an animation or another screen. Many button handlers only set a state or a request,
 * which FixedUpdate carries out; it also passes the chosen stage from popSelectArea to
 * popSelectStart and switches the map's input to match. Changing between the map, power-up and
 * data screens happens behind a filling picture and holds up the rest of FixedUpdate. The unlock
 * shows report their end through isUnlockEnd and areaOpenStat.
 */
#include "game/screens/stageselect/StageSelectManager.h"

#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/util/KUtil.h"
#include "game/framework/GameAdManager.h"

using engine::Tweens;
using CS = Constants::ClearStat;

void StageSelectManager::SetMapInput(bool on) {
    if (sMap) sMap->SetisActive(on);
}

void StageSelectManager::PlayIdleAttention() {
    if (idleManager && idleManager->exclAnim) idleManager->exclAnim();
}

void StageSelectManager::Start() {
    maxArea = SaveDataManager::LoadToMaxArea();
    currentArea = SaveDataManager::LoadToPrevArea();
    // A saved area outside 1 to maxArea falls back to 1: a saved 4 with maxArea 3 opens area 1.
    if (currentArea < 1 || currentArea > maxArea) currentArea = 1;  // the map logs it

    if (popPowUp) popPowUp->SetActive(false);
    // Has to come before isOpenNewStage is read below, because this call is what finds newly
    // opened stages.
    if (popSelectArea) popSelectArea->ChangeArea(static_cast<uint8_t>(currentArea));
    if (popSelectStart) {
        popSelectStart->Init(true);
        popSelectStart->SetActive(false);
    }
    if (popDataBox) popDataBox->SetActive(false);

    bool areaOpening = false;
    // A last stage still at Clear means the opening of the next area has not been shown. With
    // maxArea 3 the state read is that of area 2's last stage.
    if (maxArea >= 2 &&
        SaveDataManager::LoadToClearStage(static_cast<uint8_t>(maxArea - 1), Constants::STAGE_PER_AREA) == CS::Clear) {
        areaOpening = true;
        if (sMap) sMap->OpenAreaAnim(maxArea - 1);
        // Hidden and closed to touch here; OpenAreaEnd fades these back in and restores their
        // touch.
        for (auto& i : areaOpenImageAlpha)
            if (i) i->color.a = 0;
        if (areaOpenRightArrowImageAlpha) areaOpenRightArrowImageAlpha->color.a = 0;
        for (auto& t : areaOpenTextAlpha)
            if (t) t->color.a = 0;
        for (auto& i : areaOpenRaycast)
            if (i) i->raycastTarget = false;
        // Moves the state on from Clear, so the opening plays on this visit only.
        SaveDataManager::SaveToClearStage(static_cast<uint8_t>(maxArea - 1), Constants::STAGE_PER_AREA, CS::StageOpend);
    }
    bool unlocking = popSelectArea && popSelectArea->isOpenNewStage;
    // While either show runs, the idle attention is held back. FixedUpdate calls AnimWaitToPlay
    // when a show ends.
    bool waits = areaOpening || unlocking;
    if (!waits) PlayIdleAttention();

    if (shojiMP) {
        shojiMP->soundM = soundM;
        shojiMP->LoadShojiMP(waits);
    }
    if (screenMask) screenMask->SetActive(false);
    if (soundM) soundM->BGMPlayCommon(soundM->Map, 0.9f);

    if (popDataBox) popDataBox->LookMarkCheck();
    if (powUpNoLookMark) powUpNoLookMark->gameObject()->SetActive(SaveDataManager::GetisNewShopList());

    // The challenge opens once the last stage of the last area has a state other than None. Its
    // button appears directly if the ChallengeOpen tutorial is done; otherwise the popup comes
    // first.
    if (SaveDataManager::LoadToClearStage(Constants::AREA_MAX, Constants::STAGE_PER_AREA) != CS::None) {
        if (challengeToMoveX_Mimic) {
            engine::Transform* t = challengeToMoveX_Mimic->transform();
            t->localPosition.x -= 80;
        }
        if (SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo::ChallengeOpen)) {
            if (challengeToVisChallengeButton) challengeToVisChallengeButton->SetActive(true);
        } else if (popChallengeOpen) {
            popChallengeOpen->gameObject()->SetActive(true);
            popChallengeOpen->OpenSet();
        }
    }
}

void StageSelectManager::FixedUpdate() {
    // Requests and popup states are left untouched during a mode change and are handled after it.
    if (isModeChange) {
        ModeChangeStep();
        return;
    }

    // The option popup goes OpenTween, Open, Active, CloseTween, Close, None. The handlers react
    // only to Active and None, so a tap during an animation has no effect. Without a popup the
    // states still run through.
    switch (currentOption) {
        case OptionMode::OpenTween:
            if (popOption) {
                if (popOption->animationPop) popOption->animationPop->SetActive(true);
                popOption->OpenPopAnimation();
            }
            currentOption = OptionMode::Open;
            // Map input is touched only in Select mode, because the other modes have turned it off
            // themselves.
            if (currentMode == SelectMode::Select) SetMapInput(false);
            break;
        case OptionMode::Open:
            if (!popOption || popOption->OpenComp()) currentOption = OptionMode::Active;
            break;
        case OptionMode::CloseTween:
            if (popOption) popOption->ClosePopAnimation();
            currentOption = OptionMode::Close;
            if (soundM) soundM->SEUI_PopClose();
            if (currentMode == SelectMode::Select) SetMapInput(true);
            break;
        case OptionMode::Close:
            if (!popOption || !popOption->animationPop || !popOption->animationPop->activeSelf())
                currentOption = OptionMode::None;
            break;
        default:
            break;
    }

    if (sMap && popSelectArea) {
        if (sMap->isAreaChange) {
            popSelectArea->ChangeArea(sMap->currentArea);
            sMap->isAreaChange = false;
            // ChangeArea has just given the arrows their alpha, so they are hidden after it.
            // OpenAreaEnd fades the right one in.
            if (sMap->areaOpenStat == SelectMap::AreaOpenStat::MaouMove) popSelectArea->ArrowAlpha0();
        }
        if (sMap->isOpenAreaPop) popSelectArea->SetActive(true);
        // End is handled once: the state goes to None in the same step.
        if (sMap->areaOpenStat == SelectMap::AreaOpenStat::End) {
            OpenAreaEnd();
            sMap->isNoTouch = false;
            sMap->areaOpenStat = SelectMap::AreaOpenStat::None;
            if (shojiMP) shojiMP->AnimWaitToPlay();
        }
    }
    if (popSelectArea && popSelectArea->isUnlockEnd) {
        popSelectArea->isUnlockEnd = false;
        if (shojiMP) shojiMP->AnimWaitToPlay();
        PlayIdleAttention();
    }

    if (popSelectStart) {
        // Takes over a stage requested in an earlier step; one requested further down waits for
        // the next step.
        popSelectStart->SelfUpdate();
        if (popSelectStart->isClosePop) {
            SetMapInput(true);
            popSelectStart->isClosePop = false;
        } else if (popSelectStart->isActive && sMap && sMap->isAreaChangeTap && popSelectArea) {
            // The area was changed by a tap while the popup is open, so the popup moves to stage 1
            // of the new area. StartStage raises isOpenPop, which the block below handles in this
            // same step.
            popSelectArea->StartStage(1);
        }
    }
    // Cleared even when unused, so a tap does not act in a later step.
    if (sMap) sMap->isAreaChangeTap = false;

    if (popSelectArea && popSelectArea->isOpenPop) {
        if (sMap && sMap->currentArea != 0 && popSelectArea->startStageNo != 0 && popSelectStart)
            popSelectStart->OpenSelectStart(sMap->currentArea, popSelectArea->startStageNo);
        // Comes after the isClosePop handling above, so when a close and an open meet in one step
        // the input ends up off.
        SetMapInput(false);
        popSelectArea->isOpenPop = false;
    }
}

// Only starts the change: the picture begins to fill here, and ModeChangeStep swaps the screens
// once it is full. currentMode keeps its old value until the end.
void StageSelectManager::StartModeChange(SelectMode mode) {
    isModeChange = true;
    isModeChangeClosing = true;
    nextMode = mode;
    if (screenPic) {
        screenPic->fillClockwise = true;
        screenPic->SetFillAmount(0);
    }
    if (screenMask) screenMask->SetActive(true);
    if (soundM) soundM->BGMFadeOut(0.5f);
    cfillAmount = 0;
}

void StageSelectManager::CloseModeScreen(SelectMode mode) {
    switch (mode) {
        case SelectMode::Data:
            if (popDataBox) popDataBox->SetActive(false);
            break;
        case SelectMode::PowerUp:
            if (popPowUp) popPowUp->SetActive(false);
            break;
        case SelectMode::Select:
            if (popSelectStart) {
                popSelectStart->SetActive(false);
                // Sets the shown stage to 0, so OnGameStart does nothing until a stage is chosen
                // again.
                popSelectStart->SelectAreaStageReset();
            }
            if (sMap) sMap->gameObject()->SetActive(false);
            if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowBanner();
            break;
        default:
            break;
    }
}

void StageSelectManager::OpenModeScreen(SelectMode mode) {
    switch (mode) {
        case SelectMode::Data:
            if (popDataBox) {
                popDataBox->SetActive(true);
                SetMapInput(false);
                popDataBox->OpenPop();
            }
            if (soundM) soundM->BGMPlayCommon(soundM->Relax, 1);
            break;
        case SelectMode::PowerUp:
            if (popPowUp) popPowUp->SetActive(true);
            SetMapInput(false);
            if (soundM) soundM->BGMPlayCommon(soundM->Shop, 1);
            // Opening this screen counts as having seen the new shop list, so the saved flag and
            // its mark are both cleared.
            SaveDataManager::SetisNewShopList(false);
            if (powUpNoLookMark) powUpNoLookMark->gameObject()->SetActive(false);
            break;
        case SelectMode::Select:
            if (popPowUp) popPowUp->SetActive(false);
            if (sMap) {
                sMap->gameObject()->SetActive(true);
                SetMapInput(true);
            }
            if (popSelectStart) {
                // The input is already on, so a close still waiting to be handled is dropped.
                popSelectStart->isClosePop = false;
                popSelectStart->BlackBackClose();
            }
            if (popSelectArea) popSelectArea->SelectRelease();
            if (soundM) soundM->BGMPlayCommon(soundM->Map, 0.9f);
            if (GameAdManager* ads = GameAdManager::Instance()) ads->ShowBanner();
            break;
        default:
            break;
    }
}

// Three phases share this step: the picture fills for MOVE_SECONDS, stays full for WAIT_SECONDS,
// then empties over MOVE_SECONDS. Halfway through the filling, the amount is 0.5.
void StageSelectManager::ModeChangeStep() {
    const float dt = engine::Time::deltaTime;
    if (isModeChangeClosing) {
        cfillAmount += dt;
        if (screenPic) screenPic->SetFillAmount(cfillAmount / MOVE_SECONDS);
        if (cfillAmount >= MOVE_SECONDS) {
            // Removes the overshoot of the last step, so the emptying starts from exactly full.
            cfillAmount = MOVE_SECONDS;
            if (screenPic) screenPic->fillClockwise = false;
            isModeChangeClosing = false;
            waitSeconds = WAIT_SECONDS;
            // The screens are swapped while the picture is full. currentMode is still the screen
            // being left.
            CloseModeScreen(currentMode);
            OpenModeScreen(nextMode);
            if (shojiMP) shojiMP->SetMPForced();
            // Goes straight to None; by way of CloseTween the closing sound and animation would
            // play on the new screen.
            if (currentOption == OptionMode::Active && popOption) {
                popOption->ForcedClosePop();
                currentOption = OptionMode::None;
            }
        }
        return;
    }
    if (waitSeconds > 0) {
        waitSeconds -= dt;
        return;
    }
    cfillAmount -= dt;
    if (screenPic) screenPic->SetFillAmount(cfillAmount / MOVE_SECONDS);
    if (cfillAmount <= 0) {
        if (screenPic) screenPic->SetFillAmount(0);
        isModeChange = false;
        // From here the handlers compare against the new mode, and FixedUpdate resumes its other
        // work on the next step.
        currentMode = nextMode;
        if (screenMask) screenMask->SetActive(false);
    }
}

void StageSelectManager::OpenAreaEnd() {
    for (auto& i : areaOpenImageAlpha)
        if (i) Tweens::Fade(i.get(), 1, visinAnimSec);
    for (auto& t : areaOpenTextAlpha)
        if (t) Tweens::Fade(t.get(), 1, visinAnimSec);
    // Ends at 0.3, the alpha ChangeArea gives this arrow when no further area is open.
    if (areaOpenRightArrowImageAlpha) Tweens::Fade(areaOpenRightArrowImageAlpha.get(), 0.3f, visinAnimSec);
    for (auto& t : areaOpenTopAnim) {
        if (!t) continue;
        // The resting place is read before the shift, so the slide ends where the scene put the
        // item. A resting y of 4 starts at 5.5 and comes down to 4.
        engine::Vector3 p = t->localPosition;
        t->localPosition = {p.x, p.y + 1.5f, p.z};
        Tweens::MoveLocalY(t.get(), p.y, visinAnimSec);
    }
    engine::Ref<StageSelectManager> self(this);
    size_t last = areaOpenBottomAnim.size();
    for (size_t i = 0; i < areaOpenBottomAnim.size(); ++i) {
        engine::Transform* t = areaOpenBottomAnim[i].get();
        if (!t) continue;
        engine::Vector3 p = t->localPosition;
        t->localPosition = {p.x, p.y - 1.5f, p.z};
        auto tw = Tweens::MoveLocalY(t, p.y, visinAnimSec);
        // All the slides take visinAnimSec, so touch is given back by the one on the list's last
        // entry.
        if (i + 1 == last)
            tw.OnComplete([self] {
                if (!self) return;
                for (auto& img : self->areaOpenRaycast)
                    if (img) img->raycastTarget = true;
            });
    }
    // With no bottom items there is no slide to wait for, so touch returns at once.
    if (areaOpenBottomAnim.empty())
        for (auto& img : areaOpenRaycast)
            if (img) img->raycastTarget = true;
}

// A tap for the mode already shown is ignored, as in the two methods below.
void StageSelectManager::OpenMapMode() {
    if (currentMode == SelectMode::Select) return;
    StartModeChange(SelectMode::Select);
    if (soundM) soundM->SEUI_MAP_Scene_Change();
}

void StageSelectManager::OpenPowerupMode() {
    if (currentMode == SelectMode::PowerUp) return;
    StartModeChange(SelectMode::PowerUp);
    if (soundM) soundM->SEUI_MAP_Scene_Change();
}

void StageSelectManager::OpenDataMode() {
    if (currentMode == SelectMode::Data) return;
    StartModeChange(SelectMode::Data);
    if (soundM) soundM->SEUI_MAP_Scene_Change();
}

// One button opens and closes: Active starts the closing, None the opening. The closing sound
// comes from FixedUpdate, the opening sound from here.
void StageSelectManager::OpenOptionMode() {
    if (currentOption == OptionMode::Active) {
        currentOption = OptionMode::CloseTween;
    } else if (currentOption == OptionMode::None) {
        currentOption = OptionMode::OpenTween;
        if (soundM) soundM->SEUI_PopOpen();
    }
}

void StageSelectManager::CloseOption() {
    if (currentOption == OptionMode::Active) currentOption = OptionMode::CloseTween;
}

// Opens only from fully closed, and OnCloseTolvex closes only from fully open, so taps during the
// animation are dropped and input is switched off and on in pairs.
void StageSelectManager::OnOpenTolvex() {
    if (!popTolvex || !popTolvex->isNonActive()) return;
    if (popTolvex->animationPop) popTolvex->animationPop->SetActive(true);
    popTolvex->OpenPopAnimation();
    if (soundM) soundM->SEUI_PopOpen();
    if (currentMode == SelectMode::Select) SetMapInput(false);
}

void StageSelectManager::OnCloseTolvex() {
    if (!popTolvex || !popTolvex->OpenComp()) return;
    popTolvex->ClosePopAnimation();
    if (soundM) soundM->SEUI_PopClose();
    if (currentMode == SelectMode::Select) SetMapInput(true);
}

void StageSelectManager::OnOpenIdle() {
    if (!popIdle || !popIdle->isNonActive()) return;
    if (popIdle->animationPop) popIdle->animationPop->SetActive(true);
    if (idleManager) idleManager->IdlePopOpen();
    popIdle->OpenPopAnimation();
    if (soundM) soundM->SEUI_PopOpen();
    if (currentMode == SelectMode::Select) SetMapInput(false);
}

void StageSelectManager::OnCloseIdle() {
    if (!popIdle || !popIdle->OpenComp()) return;
    // The idle state is reset before the popup starts to close.
    if (idleManager) idleManager->SetCurrentStat(PopIdle::IdleStat::None);
    popIdle->ClosePopAnimation();
    if (soundM) soundM->SEUI_PopClose();
    if (currentMode == SelectMode::Select) SetMapInput(true);
}

// Leaves by loading another scene, so no mode change is started.
void StageSelectManager::OnToChallenge() {
    if (soundM) soundM->SEUI_OK();
    if (FadeManager* f = FadeManager::Instance()) f->LoadScene(Constants::SCENE::CHALLENGE, -1, false);
}

void StageSelectManager::OnTwitter() {
    if (soundM) soundM->SEUI_PopOpen();
    KUtil::OpenTwitter();
}

void StageSelectManager::OnForm() {
    if (soundM) soundM->SEUI_PopOpen();
    KUtil::OpenForm();
}
