// Whole-stage benchmark: the scripted player plays one stage headless (the map, the stage's
// story, the battle and back to the map) as fast as the machine allows, and the program prints
// the simulated game seconds, the wall seconds and their ratio for that stage. From a fresh save
// the player first plays the stages before it, in order, as a person reaches it (with what the
// policy bought on the way); those and the game's start-up are timed apart. The throw-away data
// folder lives on memory (/dev/shm) where the machine has it, so the numbers measure the engine
// and the game rather than the disk's flushes on every save.
//   stage_run STAGE [--policy strong|weak] [--seed N]     (STAGE 1-40, or AREA-STAGE)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "autoplayer/AutoPlayer.h"
#include "engine/core/Log.h"
#include "engine/testing/TestHarness.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: stage_run STAGE [--policy strong|weak] [--seed N]\n");
    return 2;
}

int StageNumber(const std::string& s) {
    char* end = nullptr;
    long a = std::strtol(s.c_str(), &end, 10);
    if (end && *end == '-') {
        long b = std::strtol(end + 1, &end, 10);
        if (*end || a < 1 || a > 8 || b < 1 || b > 5) return 0;
        return static_cast<int>((a - 1) * 5 + b);
    }
    if (s.empty() || *end || a < 1 || a > 40) return 0;
    return static_cast<int>(a);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const int stage = StageNumber(argv[1]);
    if (stage == 0) return Usage();
    AutoPlayer::Options o;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--policy" && i + 1 < argc && (std::string(argv[i + 1]) == "strong" || std::string(argv[i + 1]) == "weak")) {
            o.policy = Policy::Named(argv[++i]);
        } else if (a == "--seed" && i + 1 < argc) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < 0) return Usage();
            o.seed = static_cast<uint32_t>(v);
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    const bool onMemory = std::filesystem::is_directory("/dev/shm", ec);
    if (onMemory) setenv("TMPDIR", "/dev/shm", 1);  // where the harness makes its data folder
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    engine::TestHarness h;
    engine::Log::SetEnabled(false);
    const auto rounds = AutoPlayer::Stages(1, stage);
    const Round* target = rounds.back().get();
    Clock::time_point reached{}, firstRound{};
    int64_t reachedFrame = 0;
    AutoPlayer* self = nullptr;
    o.onRound = [&](const Round& r) {
        if (firstRound == Clock::time_point{}) firstRound = Clock::now();
        if (&r != target) return;
        reached = Clock::now();
        reachedFrame = self->hand().frames();
    };
    AutoPlayer player(h, o);
    self = &player;
    auto rows = player.Run(rounds);
    const auto end = Clock::now();
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    if (reached == Clock::time_point{}) {
        const std::string at = rows.empty() ? "the start" : rows.back().stage;
        std::printf("stage_run %d (%s): not reached, the player stopped at %s\n", stage, o.policy.name.c_str(),
                    at.c_str());
        return 1;
    }
    const double wall = seconds(end - reached);
    const double simulated = static_cast<double>(player.hand().frames() - reachedFrame) / 30.0;
    const bool won = !rows.empty() && rows.back().won;
    const double battle = rows.empty() ? 0 : rows.back().battleSeconds;
    const int attempts = rows.empty() ? 0 : rows.back().attempt;
    std::printf("stage_run %d (%s): %s at attempt %d, battle %.1f s; simulated %.1f s in %.3f s wall, %.0fx real time "
                "(start-up %.3f s, stages before %.3f s%s)\n",
                stage, o.policy.name.c_str(), won ? "won" : "lost", attempts, battle, simulated, wall,
                wall > 0 ? simulated / wall : 0, seconds(firstRound - start), seconds(reached - firstRound),
                onMemory ? "; data folder in /dev/shm" : "");
    return 0;
}
