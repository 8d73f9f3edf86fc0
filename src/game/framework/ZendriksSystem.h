#pragma once

// The framework's static entry: starts the analytics trackers, and pauses and resumes the
// game for the advertising plug-in.
class ZendriksSystem {
public:
    static void InitAllSystem();
    static bool IsGamePause() { return isGamePause; }
    // Pausing sends PAUSE_GAME (audio layer), keeps the time scale and stops time; resuming
    // restores the kept scale and sends LIVE_GAME. A pause while paused keeps the scale of the
    // first pause, so the resume never leaves the game frozen.
    static void SetGamePauseActive(bool pause);
    static void ResetForTests();

    static inline bool isGamePause = false;
    static inline float timeScale = 1;
};
