#pragma once

// Registers the start-up hooks of the game-wide state and the data tables (run once after the
// first scene's wake-up calls and before its start calls), and the resets that tests rely on.
void RegisterCommonStartupHooks();
