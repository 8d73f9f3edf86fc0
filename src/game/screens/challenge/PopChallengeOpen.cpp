/*
 * Plays the popup as a chain of tweens in which the end of one stage starts the next: guard fade,
 * board growth, button flight, then the close picture, whose growth finally enables closing. Awake
 * has to store the colours and scales before OpenSet runs, because the stages wipe the live values
 * and tween back to the stored ones. A missing guard or board skips its stage and passes control
 * straight on. The callbacks hold a reference to the popup and test it, so a destroyed popup ends
 * the chain quietly.
 */
#include "game/screens/challenge/PopChallengeOpen.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/state/SaveDataManager.h"

using engine::Color;
using engine::Ease;
using engine::Tweens;

namespace {

// Keeps the hue, so a fade-in from here changes only the opacity; a fade to kClearBlack darkens
// the colour as well.
Color Clear(Color c) { return {c.r, c.g, c.b, 0}; }
const Color kClearBlack(0, 0, 0, 0);

}  // namespace

void PopChallengeOpen::Awake() {
    if (tapGuardBack) guardColor = tapGuardBack->color;
    if (challengeBoard) {
        boardColor = challengeBoard->color;
        boardScale = challengeBoard->transform()->localScale;
    }
    if (challengeText) textColor = challengeText->color;
    if (challengeButtonPic) {
        buttonPicColor = challengeButtonPic->color;
        buttonPicScale = challengeButtonPic->transform()->localScale;
    }
    if (closePic) {
        closeColor = closePic->color;
        closeScale = closePic->transform()->localScale;
    }
}

void PopChallengeOpen::OpenSet() {
    isActive = true;
    // Raised while the popup is open; OnClose sets it to 100.
    if (checkCanvas) checkCanvas->sortingLayerID = 1000;
    if (toChallengeButton) toChallengeButton->SetEnabled(false);
    if (toCloseButton) toCloseButton->SetEnabled(false);
    // The casts give the mixed text and pictures one common type for the list. Only the components
    // are switched off, so each stage can bring its own piece back.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(challengeText.get()), static_cast<engine::Graphic*>(challengeBoard.get()),
                               static_cast<engine::Graphic*>(challengeButtonPic.get()), static_cast<engine::Graphic*>(closePic.get())})
        if (g) g->SetEnabled(false);
    for (auto& b : offButtons)
        if (b) b->SetEnabled(false);

    engine::Ref<PopChallengeOpen> self(this);
    if (!tapGuardBack) {
        BoardIn();
        return;
    }
    tapGuardBack->color = kClearBlack;
    // The board follows 1.3 s after opening: 1 s of delay and 0.3 s of fade.
    Tweens::ColorTo(tapGuardBack.get(), guardColor, 0.3f).SetDelay(1).OnComplete([self] {
        if (self) self->BoardIn();
    });
}

void PopChallengeOpen::BoardIn() {
    if (challengeText) {
        challengeText->SetEnabled(true);
        challengeText->color = Clear(textColor);
        Tweens::ColorTo(challengeText.get(), textColor, 0.4f);
    }
    if (!challengeBoard) {
        ButtonIn();
        return;
    }
    challengeBoard->SetEnabled(true);
    challengeBoard->color = Clear(boardColor);
    Tweens::ColorTo(challengeBoard.get(), boardColor, 0.4f);
    engine::Transform* board = challengeBoard->transform();
    board->localScale = engine::Vector3::zero();
    engine::Ref<PopChallengeOpen> self(this);
    // Only this tween carries the chain on; the colour fades beside it take the same 0.4 s and
    // need no callback.
    Tweens::Scale(board, boardScale, 0.4f).SetEase(Ease::OutBack).OnComplete([self] {
        if (self) self->ButtonIn();
    });
}

void PopChallengeOpen::ButtonIn() {
    if (!toChallengeButton) return;
    toChallengeButton->gameObject()->SetActive(true);
    if (challengeButtonPic) {
        challengeButtonPic->SetEnabled(true);
        challengeButtonPic->color = Clear(buttonPicColor);
        Tweens::ColorTo(challengeButtonPic.get(), buttonPicColor, 0.3f).SetDelay(0.5f);
        challengeButtonPic->transform()->localScale = engine::Vector3::zero();
        Tweens::Scale(challengeButtonPic->transform(), buttonPicScale, 0.3f).SetDelay(0.5f).SetEase(Ease::OutBack);
    }
    engine::Transform* button = toChallengeButton->transform();
    // The button's place on the map has to be read before the next line moves it onto the board,
    // or the flight would have nowhere to return to.
    engine::Vector3 home = button->position();
    if (challengeBoard) button->SetPosition(challengeBoard->transform()->position());
    engine::Ref<PopChallengeOpen> self(this);
    // The picture is fully grown after 0.8 s, while the flight lands after 1.3 s, so the button is
    // visible for its last 0.5 s of travel.
    Tweens::Move(button, home, 0.8f).SetDelay(0.5f).SetEase(Ease::InSine).OnComplete([self] {
        if (self) self->ButtonArrived();
    });
}

void PopChallengeOpen::ButtonArrived() {
    engine::Ref<PopChallengeOpen> self(this);
    if (challengeButtonPic) {
        engine::Transform* pic = challengeButtonPic->transform();
        // A landing bounce: down to a fifth in 0.2 s, then the sound and the growth back in 0.3 s.
        // It ends before the close picture starts to appear at 1 s.
        Tweens::Scale(pic, buttonPicScale * 0.2f, 0.2f).OnComplete([self, pic] {
            if (!self) return;
            if (self->soundMain) self->soundMain->SEUI_StoreHirameki();
            Tweens::Scale(pic, self->buttonPicScale, 0.3f).SetEase(Ease::OutBack);
        });
    }
    // With no picture to wait for, closing is allowed at once.
    if (!closePic) {
        if (toCloseButton) toCloseButton->SetEnabled(true);
        return;
    }
    closePic->SetEnabled(true);
    closePic->color = Clear(closeColor);
    engine::Transform* close = closePic->transform();
    close->localScale = engine::Vector3::zero();
    Tweens::ColorTo(closePic.get(), closeColor, 0.2f).SetDelay(1);
    Tweens::Scale(close, closeScale, 0.3f).SetDelay(1).SetEase(Ease::OutBack).OnComplete([self] {
        if (self && self->toCloseButton) self->toCloseButton->SetEnabled(true);
    });
}

void PopChallengeOpen::OnClose() {
    // A second click during the closing fade stops here, so the sound and the flag are not
    // repeated.
    if (!isActive) return;
    isActive = false;
    if (soundMain) soundMain->SEUI_Cancel();
    if (toChallengeButton) toChallengeButton->SetEnabled(true);
    if (checkCanvas) checkCanvas->sortingLayerID = 100;
    for (engine::Image* shrink : {closePic.get(), challengeBoard.get()}) {
        if (!shrink) continue;
        Tweens::Scale(shrink->transform(), engine::Vector3::zero(), 0.2f);
        Tweens::ColorTo(shrink, kClearBlack, 0.2f);
    }
    if (challengeText) Tweens::ColorTo(challengeText.get(), kClearBlack, 0.2f);
    engine::Ref<engine::GameObject> popup(gameObject());
    if (tapGuardBack) {
        // The object is hidden only when the guard has faded, which takes as long as the other
        // closing tweens; hiding it earlier would cut them off.
        Tweens::ColorTo(tapGuardBack.get(), kClearBlack, 0.2f).OnComplete([popup] {
            if (popup) popup->SetActive(false);
        });
    } else {
        gameObject()->SetActive(false);
    }
    for (auto& b : offButtons)
        if (b) b->SetEnabled(true);
    SaveDataManager::SetTutorialEnd(TutorialManager::TutorialNo::ChallengeOpen);
}
