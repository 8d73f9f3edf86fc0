#pragma once
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

// One battle of a run, as the run's CSV holds it.
struct RunRow {
    std::string stage;  // the round's label
    std::string policy;
    int attempt = 1;
    double battleSeconds = 0;
    uint32_t magicPower = 0;  // a stage's magic power; a challenge round's challenge money
    int potHP = 0, potHPMax = 0;
    bool won = false;
    int merges = 0, summons = 0, skills = 0;
    std::string bought;  // power-ups bought on the map before this battle, by type number, then
                         // a challenge round's shop upgrades as "c" and the type number
    int level = 0;       // a challenge round's level reached (0 for a stage)
};

// The run's records as comma-separated text with a header line.
class RunCsv {
public:
    static void WriteHeader(std::ostream& out);
    static void WriteRow(std::ostream& out, const RunRow& row);
    // Writes every row to `path`; false when the file cannot be written.
    static bool Write(const std::string& path, const std::vector<RunRow>& rows);
};
