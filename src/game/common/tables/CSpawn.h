#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/common/state/Constants.h"

// One round of a challenge mode's hero waves.
struct CSpawn {
    using CID = Constants::CharacterID;

    std::string Stage;
    uint8_t Type = 0;
    int Interval = 0;      // seconds per round
    uint8_t Round = 0;
    float Spawn = 0;       // seconds between heroes in this round
    float StatusUP = 0;    // enemy strength factor
    CID Boss1 = CID::None, Boss2 = CID::None, Boss3 = CID::None;
    CID EN1 = CID::None, EN2 = CID::None, EN3 = CID::None, EN4 = CID::None, EN5 = CID::None;
    CID EN6 = CID::None, EN7 = CID::None, EN8 = CID::None, EN9 = CID::None, EN10 = CID::None;
    uint8_t BR1 = 0, BR2 = 0, BR3 = 0;
    uint8_t ER1 = 0, ER2 = 0, ER3 = 0, ER4 = 0, ER5 = 0, ER6 = 0, ER7 = 0, ER8 = 0, ER9 = 0, ER10 = 0;

    Constants::ChallengeMode GetChaMode() const;
    // Number of the last filled enemy column, 1 when only EN1 or none is.
    int GetMaxNo() const;
    // Number of the last filled boss column, 0 when none is.
    int GetBossMaxNo() const;
    CID GetEnemy(int no) const;
    uint8_t GetRank(int no) const;
    CID GetBoss(int no) const;
    uint8_t GetBossRank(int no) const;
};

JSON_RECORD(CSpawn, Stage, Type, Interval, Round, Spawn, StatusUP, Boss1, Boss2, Boss3, EN1, EN2, EN3, EN4, EN5, EN6,
            EN7, EN8, EN9, EN10, BR1, BR2, BR3, ER1, ER2, ER3, ER4, ER5, ER6, ER7, ER8, ER9, ER10)
