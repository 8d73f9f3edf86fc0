// Whole-stage benchmark: the scripted player plays one stage headless (the map, the stage's
// story, the battle and back to the map) as fast as the machine allows, and the program prints
// the simulated game seconds, the wall seconds and their ratio for that stage. From a fresh save
// the player first plays the stages before it, in order, as a person reaches it (with what the
// policy bought on the way); those and the game's start-up are timed apart. The throw-away data
// folder lives on memory (/dev/shm) where the machine has it, so the numbers measure the engine
// and the game rather than the disk's flushes on every save.
//
// A single run of a short stage lasts a few tens of milliseconds, which a busy machine or a cold
// cache can stretch by half, so the whole run (fresh harness, fresh save, start-up, the stages
// before and the stage) is repeated and the median stage run is printed, with the spread and the
// first (cold) run beside it. Every run must play the same game; a run that differs is reported.
//   stage_run STAGE [--policy strong|weak] [--seed N] [--runs N]   (STAGE 1-40, or AREA-STAGE)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "autoplayer/AutoPlayer.h"
#include "engine/core/Log.h"
#include "engine/testing/TestHarness.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: stage_run STAGE [--policy strong|weak] [--seed N] [--runs N]\n");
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

struct RunResult {
    bool reached = false;
    std::string stoppedAt;  // where the player stopped when the stage was not reached
    std::string game;       // what was played: the same for every run of one seed
    double wall = 0, simulated = 0, startup = 0, before = 0;
    double ratio() const { return wall > 0 ? simulated / wall : 0; }
};

RunResult RunOnce(int stage, const AutoPlayer::Options& options) {
    using Clock = std::chrono::steady_clock;
    const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const auto start = Clock::now();
    engine::TestHarness h;
    engine::Log::SetEnabled(false);
    const auto rounds = AutoPlayer::Stages(1, stage);
    const Round* target = rounds.back().get();
    Clock::time_point reached{}, firstRound{};
    int64_t reachedFrame = 0;
    AutoPlayer* self = nullptr;
    AutoPlayer::Options o = options;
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
    RunResult r;
    if (reached == Clock::time_point{}) {
        r.stoppedAt = rows.empty() ? "the start" : rows.back().stage;
        return r;
    }
    r.reached = true;
    r.wall = seconds(end - reached);
    r.simulated = static_cast<double>(player.hand().frames() - reachedFrame) / 30.0;
    r.startup = seconds(firstRound - start);
    r.before = seconds(reached - firstRound);
    const bool won = !rows.empty() && rows.back().won;
    const double battle = rows.empty() ? 0 : rows.back().battleSeconds;
    const int attempts = rows.empty() ? 0 : rows.back().attempt;
    char game[160];
    std::snprintf(game, sizeof game, "%s at attempt %d, battle %.1f s; simulated %.1f s", won ? "won" : "lost", attempts,
                  battle, r.simulated);
    r.game = game;
    return r;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const int stage = StageNumber(argv[1]);
    if (stage == 0) return Usage();
    AutoPlayer::Options o;
    int runs = 7;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--policy" && i + 1 < argc && (std::string(argv[i + 1]) == "strong" || std::string(argv[i + 1]) == "weak")) {
            o.policy = Policy::Named(argv[++i]);
        } else if ((a == "--seed" || a == "--runs") && i + 1 < argc) {
            char* end = nullptr;
            long v = std::strtol(argv[++i], &end, 10);
            if (*end || v < 0 || (a == "--runs" && (v < 1 || v > 1000))) return Usage();
            if (a == "--seed") {
                o.seed = static_cast<uint32_t>(v);
            } else {
                runs = static_cast<int>(v);
            }
        } else {
            return Usage();
        }
    }
    std::error_code ec;
    const bool onMemory = std::filesystem::is_directory("/dev/shm", ec);
    if (onMemory) setenv("TMPDIR", "/dev/shm", 1);  // where the harness makes its data folder
    std::vector<RunResult> results;
    for (int i = 0; i < runs; ++i) {
        results.push_back(RunOnce(stage, o));
        const RunResult& r = results.back();
        if (!r.reached) {
            std::printf("stage_run %d (%s): not reached, the player stopped at %s\n", stage, o.policy.name.c_str(),
                        r.stoppedAt.c_str());
            return 1;
        }
        if (r.game != results.front().game) {
            std::printf("stage_run %d (%s): run %d played a different game (%s) from the first (%s)\n", stage,
                        o.policy.name.c_str(), i + 1, r.game.c_str(), results.front().game.c_str());
            return 1;
        }
    }
    std::vector<double> walls, ratios, startups, befores;
    for (const RunResult& r : results) {
        walls.push_back(r.wall);
        ratios.push_back(r.ratio());
        startups.push_back(r.startup);
        befores.push_back(r.before);
    }
    const double wall = Median(walls);
    const RunResult& first = results.front();
    std::printf("stage_run %d (%s): %s in %.3f s wall, %.0fx real time", stage, o.policy.name.c_str(),
                first.game.c_str(), wall, wall > 0 ? first.simulated / wall : 0);
    if (runs > 1) {
        std::printf(" (median of %d runs, each from a fresh save: %.0fx-%.0fx, the first %.0fx;", runs,
                    *std::min_element(ratios.begin(), ratios.end()), *std::max_element(ratios.begin(), ratios.end()),
                    first.ratio());
    } else {
        std::printf(" (one run;");
    }
    std::printf(" start-up %.3f s, stages before %.3f s%s)\n", Median(startups), Median(befores),
                onMemory ? "; data folder in /dev/shm" : "");
    return 0;
}
