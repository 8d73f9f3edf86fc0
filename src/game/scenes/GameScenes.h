#pragma once
#include <string>

// Registers every scene and template of the game with the engine, and the start-up hooks.
void RegisterGameScenes();
// The first scene of the build's scene list.
std::string FirstSceneName();
