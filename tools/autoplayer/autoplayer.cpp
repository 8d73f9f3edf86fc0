// Plays the game from a fresh save with the scripted player and writes one CSV row per battle.
//   autoplayer [--all | --stages FIRST-LAST | --challenges] [--policy strong|weak|both] [--seed N]
//              [--attempts N] [--csv FILE]
// --all plays the forty stages and then the challenge rounds (5, 7 and 10 minutes, endless; the
// default is the first area); --challenges plays only the challenge rounds, from a save with every
// stage cleared. Progress goes to stderr; the exit status is 0 when the last policy cleared every
// stage asked for.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "AutoPlayer.h"
#include "ChallengeRound.h"
#include "engine/core/Log.h"
#include "engine/testing/TestHarness.h"

namespace {

using CM = Constants::ChallengeMode;

// Answers 2 for main to return, which keeps a wrong command line apart from the 1 of an uncleared
// run or an unwritable file.
int Usage() {
    std::fprintf(stderr,
                 "usage: autoplayer [--all | --stages FIRST-LAST | --challenges] [--policy strong|weak|both] [--seed N] "
                 "[--attempts N] [--csv FILE]\n");
    return 2;
}

// Reads a decimal number from 0 to 1000000 and leaves `out` untouched when it fails. strtol stops
// at the first character it can't use, so "12x" leaves `end` at the x and is refused. Empty text
// needs its own test, because strtol would answer 0 for it with `end` at the terminator. The upper
// limit keeps the cast to int in range.
bool ParseInt(const std::string& s, int& out) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || !end || *end || v < 0 || v > 1000000) return false;
    out = static_cast<int>(v);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int first = 1, last = 5, seed = 1, attempts = 3;
    bool challenges = false, challengesOnly = false;
    std::string policies = "strong", csv;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Steps `i` on to the option's value, so the loop doesn't take the value for an option.
        // With no argument left it answers false, and the option falls through to the usage text.
        auto next = [&](std::string& v) {
            if (i + 1 >= argc) return false;
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--all") {
            // Options apply in the order given: "--all --stages 6-10" narrows the stages but keeps
            // the challenge rounds.
            first = 1, last = 40;
            challenges = true;
        } else if (a == "--challenges") {
            challenges = challengesOnly = true;
        } else if (a == "--stages" && next(v)) {
            // "6-10" splits into "6" and "10". Text such as "-3" leaves an empty first part, which
            // ParseInt refuses.
            auto dash = v.find('-');
            if (dash == std::string::npos || !ParseInt(v.substr(0, dash), first) || !ParseInt(v.substr(dash + 1), last) ||
                first < 1 || last > 40 || first > last)
                return Usage();
        } else if (a == "--policy" && next(v) && (v == "strong" || v == "weak" || v == "both")) {
            policies = v;
        } else if (a == "--seed" && next(v) && ParseInt(v, seed)) {
        } else if (a == "--attempts" && next(v) && ParseInt(v, attempts) && attempts > 0) {
        } else if (a == "--csv" && next(v)) {
            csv = v;
        } else {
            return Usage();
        }
    }
    // Opened before the first battle, so a path that can't be written ends the program before
    // anything is played.
    std::ofstream file;
    if (!csv.empty()) {
        file.open(csv);
        if (!file) {
            std::fprintf(stderr, "autoplayer: cannot write %s\n", csv.c_str());
            return 1;
        }
    }
    std::ostream& out = csv.empty() ? std::cout : file;
    RunCsv::WriteHeader(out);

    bool cleared = false;
    // With "both", the strong policy plays first and `cleared` is overwritten by the weak one,
    // whose result then sets the exit status.
    for (const std::string name : {"strong", "weak"}) {
        if (policies != "both" && policies != name) continue;
        engine::TestHarness h;
        engine::Log::SetSink([](engine::LogLevel level, const std::string& text) {
            if (level == engine::LogLevel::Error || level == engine::LogLevel::Exception)
                std::fprintf(stderr, "[%s] %s\n", engine::Log::LevelName(level), text.c_str());
        });
        AutoPlayer::Options o;
        o.policy = Policy::Named(name);
        o.seed = static_cast<uint32_t>(seed);
        o.maxAttempts = attempts;
        o.stagesCleared = challengesOnly;
        o.onBattle = [&](const RunRow& r) {
            RunCsv::WriteRow(out, r);
            // Flushed after each battle, so a run broken off midway keeps the rows of the battles
            // already finished.
            out.flush();
            std::fprintf(stderr, "%s %s attempt %d: %s in %.0f s, %u %s, pot %d/%d, level %d, bought [%s]\n",
                         r.policy.c_str(), r.stage.c_str(), r.attempt, r.won ? "won" : "lost", r.battleSeconds,
                         r.magicPower, r.level > 0 ? "challenge money" : "magic power", r.potHP, r.potHPMax, r.level,
                         r.bought.c_str());
        };
        AutoPlayer player(h, o);
        auto rounds = challengesOnly ? std::vector<std::unique_ptr<Round>>{} : AutoPlayer::Stages(first, last);
        if (challenges)
            for (auto mode : {CM::OneFiveMin, CM::OneSevenMin, CM::OneTenMin, CM::OneMugen})
                rounds.push_back(std::make_unique<ChallengeRound>(mode, o.policy.purchases));
        auto rows = player.Run(rounds);
        // The stage list is built again without the challenge rounds, so only stages are handed
        // over as what has to be cleared.
        cleared = AutoPlayer::ClearedAll(rows, challengesOnly ? std::vector<std::unique_ptr<Round>>{}
                                                              : AutoPlayer::Stages(first, last));
        std::fprintf(stderr, "%s: %s\n", name.c_str(),
                     challengesOnly ? "played the challenge rounds" : cleared ? "cleared every stage" : "stopped");
        // The sink is set anew for each policy and taken out again before the next harness is
        // made.
        engine::Log::SetSink(nullptr);
    }
    return cleared ? 0 : 1;
}
