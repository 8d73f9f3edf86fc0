#pragma once
#include <cstdint>
#include <string>

#include "BattlePlayer.h"
#include "PlayerHand.h"

// One battle the run plays from the map scene: a story stage, or any other battle the map
// leads to (a challenge mode's round is another kind of round). The run enters it, lets the
// battle player play it with the round's own handling of the battle's stops, and goes back to
// the map through the result popup.
class Round {
public:
    virtual ~Round() = default;
    // The label in the run's records ("1-1").
    virtual std::string Label() const = 0;
    // From the map scene, through touches, up to the battle scene's start; false when it could
    // not be opened.
    virtual bool Enter(PlayerHand& hand) = 0;
    // What the battle player does while the director waits in Stop (none: it waits).
    virtual BattlePlayer::StopHandler StopHandler() { return {}; }
    // Frames the battle may last before the run gives it up (0: the run's own cap).
    virtual int64_t FrameCap() const { return 0; }
    // What the last Enter bought on the way to the battle, for the run's records ("" for nothing).
    virtual std::string Bought() const { return {}; }
};
