#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Text.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/screens/powerups/IconPowerup.h"
#include "game/screens/powerups/PowerupLv.h"

// The power-up detail popup: the next level, its description and price, and the buy button.
// A confirmed purchase is left in isBought for the screen to carry out.
class PowerUpSelected : public engine::Component {
public:
    engine::Ref<IconPowerup> powIcon;
    engine::Ref<engine::Text> powerupName, powerupDescription, powerupUseGold;
    engine::Ref<PopupAnimation> popAnim;
    engine::Ref<SoundMain> soundM;
    engine::Ref<PowerupLv> pLv;
    bool isBought = false;
    Constants::PowerupType selectPowerup = Constants::PowerupType::None;
    bool isCanBuy = false;
    engine::Vector3 initPos{0, 0, 0};
    bool isMovePosSave = false;

    void OpenPop(Constants::PowerupType pt);
    // Bound to the buy and close buttons.
    void OnBuy();
    void OnClosePop(bool isSound);
    void OnClose() { OnClosePop(true); }
    void ExitBuy() {}
    Constants::PowerupType currentPowerupType() const { return selectPowerup; }

    static constexpr const char* kCannotBuyTween = "tweenPowUpCannotBuy";
};
