#pragma once
#include <cstdint>

#include "Round.h"
#include "game/common/state/Constants.h"

// A round of a challenge mode: opened from the map through the challenge button (closing the
// popup that announces the mode first) and the mode's button on the challenge screen; when it
// buys, it spends the challenge money in the screen's shop first. At each level-up the battle
// stops with three cards; the round flings the most useful one away with the finger to take it.
class ChallengeRound : public Round {
public:
    explicit ChallengeRound(Constants::ChallengeMode mode, bool buys = false) : mode_(mode), buys_(buys) {}
    std::string Label() const override;
    bool Enter(PlayerHand& hand) override;
    BattlePlayer::StopHandler StopHandler() override;
    int64_t FrameCap() const override;
    // The upgrades bought before the last battle, "c" and the type number each ("c1 c2").
    std::string Bought() const override { return bought_; }

    // How much the player wants a card (higher first; 0 for no card).
    static int Preference(Constants::SkillChallengeType type);

private:
    Constants::ChallengeMode mode_;
    bool buys_;
    std::string bought_;
};
