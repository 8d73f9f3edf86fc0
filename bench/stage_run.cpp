// Whole-stage benchmark: the scripted player plays one stage headless from a fresh save (the
// map, the stage's story, the battle and back to the map) as fast as the machine allows, and
// the program prints the simulated game seconds, the wall seconds and their ratio.
//   stage_run STAGE [--policy strong|weak] [--seed N]     (STAGE 1-40, or AREA-STAGE)
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    o.maxAttempts = 1;
    const auto start = std::chrono::steady_clock::now();
    engine::TestHarness h;
    engine::Log::SetEnabled(false);
    AutoPlayer player(h, o);
    auto rows = player.Run(AutoPlayer::Stages(stage, stage));
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double simulated = static_cast<double>(player.hand().frames()) / 30.0;
    const bool won = !rows.empty() && rows.back().won;
    const double battle = rows.empty() ? 0 : rows.back().battleSeconds;
    std::printf("stage_run %d (%s): %s, battle %.1f s; simulated %.1f s in %.3f s wall, %.0fx real time\n", stage,
                o.policy.name.c_str(), won ? "won" : "lost", battle, simulated, wall, wall > 0 ? simulated / wall : 0);
    return 0;
}
