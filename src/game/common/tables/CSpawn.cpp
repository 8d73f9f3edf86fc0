/*
 * Gives numbered access to the enemy and boss columns of one wave row and derives the row's
 * challenge mode.
 */
#include "game/common/tables/CSpawn.h"

using CM = Constants::ChallengeMode;

Constants::ChallengeMode CSpawn::GetChaMode() const {
    // Stage outranks Type: any Stage other than "Normal" gives OneFiveMin, even with Type 4.
    if (Stage != "Normal") return CM::OneFiveMin;
    switch (Type) {
        case 2: return CM::OneSevenMin;
        case 3: return CM::OneTenMin;
        case 4: return CM::OneMugen;
        default: return CM::OneFiveMin;
    }
}

int CSpawn::GetMaxNo() const {
    // Searching from the top lets gaps count: with EN1 and EN4 filled and the rest None the result
    // is 4, so callers must expect None from GetEnemy(2).
    for (int no = 10; no >= 2; --no)
        if (GetEnemy(no) != CID::None) return no;
    return 1;
}

int CSpawn::GetBossMaxNo() const {
    if (Boss3 != CID::None) return 3;
    if (Boss2 != CID::None) return 2;
    if (Boss1 != CID::None) return 1;
    return 0;
}

Constants::CharacterID CSpawn::GetEnemy(int no) const {
    switch (no) {
        case 1: return EN1;
        case 2: return EN2;
        case 3: return EN3;
        case 4: return EN4;
        case 5: return EN5;
        case 6: return EN6;
        case 7: return EN7;
        case 8: return EN8;
        case 9: return EN9;
        case 10: return EN10;
        default: return CID::None;
    }
}

uint8_t CSpawn::GetRank(int no) const {
    switch (no) {
        case 2: return ER2;
        case 3: return ER3;
        case 4: return ER4;
        case 5: return ER5;
        case 6: return ER6;
        case 7: return ER7;
        case 8: return ER8;
        case 9: return ER9;
        case 10: return ER10;
        // Number 1 and any number outside 2-10 share ER1, whereas GetEnemy gives None outside
        // 1-10, so a rank alone does not prove that an enemy exists.
        default: return ER1;
    }
}

Constants::CharacterID CSpawn::GetBoss(int no) const {
    switch (no) {
        case 1: return Boss1;
        case 2: return Boss2;
        case 3: return Boss3;
        default: return CID::None;
    }
}

uint8_t CSpawn::GetBossRank(int no) const {
    switch (no) {
        case 3: return BR3;
        case 2: return BR2;
        default: return BR1;
    }
}
