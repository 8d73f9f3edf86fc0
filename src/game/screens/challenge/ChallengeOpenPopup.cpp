/*
 * Assembles the popup from ScreenUi parts and stores each part in the PopChallengeOpen component
 * that drives it. The caller adds the links to the map's own button and then activates the object.
 */
#include "game/screens/challenge/ChallengeOpenPopup.h"

#include "engine/core/GameObject.h"
#include "game/screens/ScreenUi.h"

using engine::Color;

PopChallengeOpen* ChallengeOpenPopup::Build(engine::Transform* parent, SoundMain* sound) {
    engine::Canvas* canvas = ScreenUi::NestedCanvas(parent, "PopChallengeOpen", kSortingLayer, 0);
    engine::GameObject* root = canvas->gameObject();
    // Done before the component is added, so that it cannot wake while its links are empty.
    root->SetActive(false);
    engine::Transform* t = root->transform();
    auto* pop = root->AddComponent<PopChallengeOpen>();
    pop->soundMain = sound;

    // Made first, so the board, text and close button lie in front of it.
    engine::Image* guard = ScreenUi::Picture(t, "TapGuard", {0, 0}, {0, 0}, Color(0, 0, 0, 0.75f));
    guard->rectTransform()->Stretch();
    pop->tapGuardBack = guard;
    pop->challengeBoard = ScreenUi::Picture(t, "ChallengeBoard", {0, 150}, {600, 420}, Color::white(),
                                            ScreenUi::Sprite("challenge", "ChallengeOpenBoard"));
    pop->challengeText = ScreenUi::Label(t, "ChallengeText", {0, 150}, {540, 360},
                                         "チャレンジモードが\n遊べるようになりました！\n\nマップのチャレンジボタンから\nいつでも挑戦できます",
                                         32, Color(0.24f, 0.16f, 0.1f, 1));
    engine::Button* close = ScreenUi::PushButton(t, "Close", {270, 330}, {80, 80}, Color::white(),
                                                 ScreenUi::Sprite("challenge", "ChallengeOpenClose"), "", 0);
    // PushButton places the Image and the Button on one object, so the picture is found there.
    pop->closePic = close->gameObject()->GetComponent<engine::Image>();
    pop->toCloseButton = close;
    ScreenUi::OnClick(close, pop, &PopChallengeOpen::OnClose);
    return pop;
}
