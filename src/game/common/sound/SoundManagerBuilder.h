#pragma once
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"

// Builds a scene's "SoundManager" object: a looping music source, the sound list with its
// effect source and SoundMain, every clip linked by name. The scene value is set before the
// object wakes.
class SoundManagerBuilder {
public:
    static SoundMain* Create(Constants::SCENE scene);
};
