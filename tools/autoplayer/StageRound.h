#pragma once
#include <cstdint>

#include "Round.h"

// A stage of the story mode: opened from the map through its start popup, with its story
// (when one is to be shown) walked through by the next button.
class StageRound : public Round {
public:
    StageRound(uint8_t area, uint8_t stage) : area_(area), stage_(stage) {}
    std::string Label() const override;
    bool Enter(PlayerHand& hand) override;

    uint8_t area() const { return area_; }
    uint8_t stage() const { return stage_; }

private:
    uint8_t area_, stage_;
};
