/*
 * Writes battle records as comma-separated text, a header line first and then one line for each
 * record in the same column order.
 */
#include "RunCsv.h"

#include <cstdio>
#include <fstream>

void RunCsv::WriteHeader(std::ostream& out) {
    out << "stage,policy,attempt,battle_seconds,magic_power,pot_hp_left,pot_hp_max,won,merges,summons,skills,bought,level\n";
}

void RunCsv::WriteRow(std::ostream& out, const RunRow& r) {
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", r.battleSeconds);
    // The text fields go out unquoted, so a label or purchase list must hold no comma.
    out << r.stage << ',' << r.policy << ',' << r.attempt << ',' << seconds << ',' << r.magicPower << ',' << r.potHP << ','
        << r.potHPMax << ',' << (r.won ? 1 : 0) << ',' << r.merges << ',' << r.summons << ',' << r.skills << ','
        << r.bought << ',' << r.level << '\n';
}

bool RunCsv::Write(const std::string& path, const std::vector<RunRow>& rows) {
    std::ofstream out(path);
    if (!out) return false;
    WriteHeader(out);
    for (const RunRow& r : rows) WriteRow(out, r);
    return static_cast<bool>(out);
}
