#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "game/common/state/Constants.h"

// One card of the data book: a figure at a merge level or rank. It opens once the figure has
// been met at that rank and carries a new mark until the player has looked at it.
class DataBox : public engine::Component {
public:
    enum class Rank : int { Rank1 = 1, Rank2 = 2, Rank3 = 3, Rank4 = 4, Rank5 = 5, Rank6 = 6 };

    Constants::CharacterID cid = Constants::CharacterID::None;
    Rank rank = Rank::Rank1;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::Image> noOpenImage;
    engine::Ref<engine::Image> noLookMark;
    bool isCanOpen = false;
    // Whether the figure can be shown at all (it has a template); a card without one stays
    // closed whatever the save says. Set by the book.
    bool hasFigure = true;

    void Start() override;

    // Clears the card's new mark (in the save and on the card); answers whether it was set.
    bool isNoLookToLookOK();
    Constants::CharacterID GetID() const { return cid; }
    Rank GetRank() const { return rank; }
    bool GetisOpen() const { return isCanOpen; }

    // Takes the card's looks from the save: open or closed, and its new mark.
    void Refresh();
};
