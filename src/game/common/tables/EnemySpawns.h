#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/state/Constants.h"

// One stage of the stage table: its heroes and ranks, their wave weights, the spawn interval,
// the bosses and what the stage pays.
struct EnemySpawns {
    using CID = Constants::CharacterID;

    uint8_t Area = 0;
    uint8_t Stage = 0;
    uint8_t Round = 0;
    CID ENa1 = CID::None, ENa2 = CID::None, ENa3 = CID::None, ENa4 = CID::None, ENa5 = CID::None;
    CID ENa6 = CID::None, ENa7 = CID::None, ENa8 = CID::None, ENa9 = CID::None, ENa10 = CID::None;
    uint8_t Ra1 = 0, Ra2 = 0, Ra3 = 0, Ra4 = 0, Ra5 = 0, Ra6 = 0, Ra7 = 0, Ra8 = 0, Ra9 = 0, Ra10 = 0;
    uint8_t BossCnt = 0;
    float SpawnTiming = 0;
    uint32_t ClearBonus = 0;
    uint32_t IdleMP = 0;
    uint8_t Per1 = 0, Per2 = 0, Per3 = 0, Per4 = 0, Per5 = 0, Per6 = 0, Per7 = 0, Per8 = 0, Per9 = 0;
    int ClearTime = 0;
    int GotMp = 0;

    // Column ENa<number> (1-10) holds a hero.
    bool isEnable(int number) const;
    CID GetID(int number) const;
    uint8_t GetRank(int number) const;
    // Weight of each wave outcome: 0 no hero, i (1-10) column ENa<i>; the boss column 1 has
    // weight 0, so it comes only as the boss. Built on first use.
    const std::vector<uint8_t>& GetPers() const;

private:
    mutable std::vector<uint8_t> pers;
};

JSON_RECORD(EnemySpawns, Area, Stage, Round, ENa1, ENa2, ENa3, ENa4, ENa5, ENa6, ENa7, ENa8, ENa9, ENa10, Ra1, Ra2, Ra3,
            Ra4, Ra5, Ra6, Ra7, Ra8, Ra9, Ra10, BossCnt, SpawnTiming, ClearBonus, IdleMP, Per1, Per2, Per3, Per4, Per5,
            Per6, Per7, Per8, Per9, ClearTime, GotMp)
