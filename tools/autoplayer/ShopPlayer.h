#pragma once
#include <cstdint>
#include <vector>

#include "PlayerHand.h"
#include "game/common/state/Constants.h"

class PowerupCard;
class StageSelectManager;

// Buys power-ups on the map scene's power-up screen through touches: the mode button, a card,
// the detail's buy button, and back to the map. Greedy: the cheapest affordable power-up first,
// again and again while the magic power covers one.
class ShopPlayer {
public:
    explicit ShopPlayer(PlayerHand& hand) : hand_(hand) {}

    // The map scene is loaded; answers the power-ups bought, in order.
    std::vector<Constants::PowerupType> BuyGreedily();

private:
    bool SwitchMode(const char* button, int mode);
    PowerupCard* Cheapest() const;
    bool Bring(PowerupCard* card);
    bool Buy(PowerupCard* card);

    PlayerHand& hand_;
    StageSelectManager* ctl_ = nullptr;
    std::vector<Constants::PowerupType> refused_;
};
