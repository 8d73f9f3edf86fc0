#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/sound/SoundMain.h"

// The map's first-time popup for the challenge: over a dark guard it presents the new
// challenge button, which flies from the board to its place on the map; its close sets the
// tutorial flag, so later visits show the button directly. The caller activates the popup's
// object before OpenSet; the closing hides it again.
class PopChallengeOpen : public engine::Component {
public:
    engine::Ref<engine::Image> tapGuardBack;
    engine::Ref<engine::Button> toChallengeButton;
    engine::Ref<engine::Image> challengeBoard;
    engine::Ref<engine::Text> challengeText;
    engine::Ref<engine::Image> challengeButtonPic;
    engine::Ref<engine::Image> closePic;
    engine::Ref<engine::Button> toCloseButton;
    engine::Ref<engine::Canvas> checkCanvas;
    engine::Ref<SoundMain> soundMain;
    std::vector<engine::Ref<engine::Button>> offButtons;
    bool isActive = false;

    // Called by the stage selection.
    void OpenSet();
    // Bound to the close button.
    void OnClose();

    void Awake() override;

private:
    void BoardIn();
    void ButtonIn();
    void ButtonArrived();

    // The authored look, taken at wake-up: every fade and growth ends there.
    engine::Color guardColor, boardColor, textColor, buttonPicColor, closeColor;
    engine::Vector3 boardScale{1, 1, 1}, buttonPicScale{1, 1, 1}, closeScale{1, 1, 1};
};
