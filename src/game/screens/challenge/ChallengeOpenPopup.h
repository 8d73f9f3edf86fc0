#pragma once
// The map's first-time challenge popup as a template.
//
//   PopChallengeOpen* pop = ChallengeOpenPopup::Build(canvas->transform(), sound);
//   pop->toChallengeButton = challengeButton;   // the map's challenge button (hidden at first)
//   pop->challengeButtonPic = its picture;      // a child of the button: it grows while the button moves
//   pop->checkCanvas = the button's own canvas; // raised to sorting layer 1000 while the popup shows, 100 after
//   pop->offButtons = the map's buttons to hold while it shows;
//   ... later: pop->gameObject()->SetActive(true); pop->OpenSet();
//
// Build makes, under `parent` (a full-screen rectangle), the popup object "PopChallengeOpen",
// inactive, with its own canvas at sorting layer 500: a dark full-screen tap guard, the board
// with its text, and the close picture carrying the close button (bound to OnClose). The links
// above are set before the object is first activated, since it takes their looks when it wakes.
// The challenge button must not lie below the popup object: the closing hides that object and
// leaves the button shown.
#include "engine/core/Transform.h"
#include "game/common/sound/SoundMain.h"
#include "game/screens/challenge/PopChallengeOpen.h"

class ChallengeOpenPopup {
public:
    static constexpr int kSortingLayer = 500;
    static PopChallengeOpen* Build(engine::Transform* parent, SoundMain* sound);
};
