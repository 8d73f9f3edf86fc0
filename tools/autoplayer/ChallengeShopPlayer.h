#pragma once
#include <vector>

#include "PlayerHand.h"
#include "game/common/state/Constants.h"

class ChallengeManager;
class ChallengeShopBar;
class ChallengeShopManager;

// Buys challenge upgrades with the challenge money on the challenge screen's shop through
// touches: the shop button, a row's up button, and back to the mode selection. Greedy: the
// cheapest affordable useful upgrade first, again and again while the money covers one. The
// upgrade that strengthens the heroes is never bought.
class ChallengeShopPlayer {
public:
    explicit ChallengeShopPlayer(PlayerHand& hand) : hand_(hand) {}

    // The challenge screen shows its mode selection; answers the upgrades bought, in order.
    std::vector<Constants::ShopChallengeType> BuyGreedily();

    // Whether the player buys the upgrade at all.
    static bool Useful(Constants::ShopChallengeType type);

private:
    bool ShowShop(bool shop);
    ChallengeShopBar* Cheapest() const;
    bool Buy(ChallengeShopBar* bar);

    PlayerHand& hand_;
    ChallengeManager* screen_ = nullptr;
    ChallengeShopManager* shop_ = nullptr;
    std::vector<Constants::ShopChallengeType> refused_;
};
