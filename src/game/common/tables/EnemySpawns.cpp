/*
 * Gives numbered access to the ENa and Ra columns, so that callers can loop over 1 to 10, and
 * gathers the Per columns into one weight list. A number outside 1 to 10 reads as no hero with
 * rank 1.
 */
#include "game/common/tables/EnemySpawns.h"

bool EnemySpawns::isEnable(int number) const { return GetID(number) != CID::None; }

Constants::CharacterID EnemySpawns::GetID(int number) const {
    switch (number) {
        case 1: return ENa1;
        case 2: return ENa2;
        case 3: return ENa3;
        case 4: return ENa4;
        case 5: return ENa5;
        case 6: return ENa6;
        case 7: return ENa7;
        case 8: return ENa8;
        case 9: return ENa9;
        case 10: return ENa10;
        default: return CID::None;
    }
}

uint8_t EnemySpawns::GetRank(int number) const {
    switch (number) {
        case 1: return Ra1;
        case 2: return Ra2;
        case 3: return Ra3;
        case 4: return Ra4;
        case 5: return Ra5;
        case 6: return Ra6;
        case 7: return Ra7;
        case 8: return Ra8;
        case 9: return Ra9;
        case 10: return Ra10;
        default: return 1;
    }
}

// Per1 lands at index 2, so column i takes its weight from Per<i-1>: ENa10 uses Per9. The list is
// kept after the first call, so later changes to the Per fields don't reach it.
const std::vector<uint8_t>& EnemySpawns::GetPers() const {
    if (pers.empty()) pers = {0, 0, Per1, Per2, Per3, Per4, Per5, Per6, Per7, Per8, Per9};
    return pers;
}
