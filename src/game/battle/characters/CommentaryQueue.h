#pragma once
#include <functional>

#include "game/common/state/Constants.h"

// The live commentary as a battle figure sees it: "a line of this speaker for this pattern,
// queued for the demon lord's side (isPlayer) or the heroes' side, at this rank". The battle
// director binds it to its commentary manager (which picks the row and drops a missing one); an
// empty queue says nothing.
using CommentaryQueue =
    std::function<void(Constants::CharacterID speaker, Constants::JikkyouPattern pattern, bool isPlayer, int rank)>;
