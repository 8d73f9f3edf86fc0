#pragma once
#include <string>

#include "game/common/state/Constants.h"

// Clip names of the figures' animations: a figure's key, "_", and the pattern's name, with the
// exceptions of single figures, and fixed names for props and effects. The names are a contract
// with the clips in assets/figures.
class AnimationName {
public:
    static inline const std::string HEAL_EFFECT = "heal_effect";

    static std::string GetAnimationName(Constants::CharacterID id, Constants::AnimationPattern pattern);
};
