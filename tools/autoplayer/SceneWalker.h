#pragma once
#include <string>

#include "PlayerHand.h"

// Gets through the scenes between battles by touches: story scenes by their next button and
// item popups (the ending by a tap), the title by its start tap, the challenge screen by its
// map button, until the wanted scene is up and no fade runs.
class SceneWalker {
public:
    static std::string Active();
    static bool Fading();
    // Walks on until `scene` is the active scene and settled; false after `maxFrames`.
    static bool WalkTo(PlayerHand& hand, const std::string& scene, int maxFrames = 30 * 300);
    // Whether the scene leaves to another one in the walk (stories, title, ending).
    static bool Step(PlayerHand& hand);
};
