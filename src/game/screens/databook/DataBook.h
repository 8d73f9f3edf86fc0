#pragma once
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/screens/databook/DataManager.h"

// The data book as a template: its page, card list, stage and buttons made under a parent and
// linked to a DataManager, ready for the scene to place (the map scene's data mode, or a scene
// of its own).
class DataBook {
public:
    using Card = std::pair<Constants::CharacterID, int>;  // figure and rank
    static inline const std::string kPictureSet = "databook";

    // The cards, row by row: monsters by merge level, heroes by rank, the party, the managers
    // and the Queen, then the demon lord, its partner, the special figure and the elf: every
    // figure and rank that has both a figure template and a "Status" row.
    static std::vector<std::vector<Card>> CardRows();

    struct Options {
        SoundMain* sound = nullptr;
        CharaAnmations* anim = nullptr;
        engine::Image* mapNoLookMark = nullptr;  // the new mark of the map's data-book button
        int canvasSortingOrder = 60;             // the book's canvas, below its figures
        int characterSortingOrder = 70;          // the shown figures
    };
    struct Parts {
        DataManager* manager = nullptr;
        engine::Button* actionButton = nullptr;
        engine::Button* shareButton = nullptr;
        std::vector<DataBox*> cards;
    };

    // Builds the book under `parent` (a rectangle it fills), active; its canvas starts disabled.
    static Parts Build(engine::Transform* parent, const Options& options);
};
