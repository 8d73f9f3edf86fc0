#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "PlayerHand.h"
#include "Policy.h"
#include "Round.h"
#include "RunCsv.h"

// The whole game played by a script from a fresh save: on the map it buys power-ups (when the
// policy does), enters each round in order, plays its battle, returns to the map through the
// result popup, and retries a lost round (after more purchases) up to a number of attempts.
// Deterministic from its seed.
class AutoPlayer {
public:
    struct Options {
        Policy policy = Policy::Strong();
        uint32_t seed = 1;
        int maxAttempts = 3;
        int64_t battleFrameCap = 30 * 60 * 15;
        // Starts from a save with every stage cleared and the battle tutorials seen, so that the
        // challenge rounds can be played alone (by either policy).
        bool stagesCleared = false;
        // Told of each battle as it ends (progress output).
        std::function<void(const RunRow&)> onBattle;
        // Told as each round's first attempt begins, on the map (a benchmark times one round).
        std::function<void(const Round&)> onRound;
    };

    AutoPlayer(engine::TestHarness& h, Options options);

    // Boots the map scene from the harness's fresh data folder and plays `rounds` in order;
    // stops at the first round not won within the attempts. Answers one row per battle.
    std::vector<RunRow> Run(const std::vector<std::unique_ptr<Round>>& rounds);

    // The stage rounds from `first` to `last` (stage numbers 1-40, in order).
    static std::vector<std::unique_ptr<Round>> Stages(int first, int last);
    // Whether every round of the run was won (the last row of each round won, in order).
    static bool ClearedAll(const std::vector<RunRow>& rows, const std::vector<std::unique_ptr<Round>>& rounds);

    PlayerHand& hand() { return hand_; }

private:
    RunRow PlayOnce(Round& round, int attempt, const std::string& bought);
    bool BackToMap();

    engine::TestHarness& h_;
    Options options_;
    PlayerHand hand_;
};
