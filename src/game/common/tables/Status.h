#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "engine/core/Vector.h"
#include "game/common/state/Constants.h"

// One row of the figure status table: a figure at one merge level or rank.
struct Status {
    std::string Name;
    int Rank = 0;
    std::string Text;
    std::string Description;
    Constants::CharacterID Type = Constants::CharacterID::None;
    int ATK = 0;
    int HP = 0;
    int Sta = 0;
    int Spd = 0;
    int Range = 0;
    int AtkLoop = 0;
    int AtkSpan = 0;
    int breakFrame = 0;
    int ChantTime = 0;
    float DPS = 0;
    std::string AtkPattern;
    std::vector<int> AtkPatterns;  // AtkPattern parsed at load
    std::string HitEffectX;
    std::string HitEffectY;
    std::vector<engine::Vector2> HitEffectPoss;  // the hit-effect offsets parsed at load
    bool isWide = false;
    Constants::BADSTATUS BadType = Constants::BADSTATUS::None;
    int16_t BadPow = 0;
    int16_t PoisonR = 0;
    int16_t ParalysisR = 0;
    int16_t StanPow = 0;
    uint32_t DropMP = 0;
    uint32_t DropExp = 0;
    float CDPS = 0;
    int CATK = 0;
    int CHP = 0;
    int CSta = 0;
    int CSp = 0;
    int16_t CStanPow = 0;

    // Parses AtkPattern and the hit-effect offsets. False, with `error` set, when a part is not
    // a number or there are fewer y offsets than x offsets. A row without a name keeps zero
    // attack timings and one zero hit-effect offset.
    bool SetPattern(std::string* error = nullptr);
};

// The parsed fields are derived at load, so they are not read from the table.
JSON_RECORD(Status, Name, Rank, Text, Description, Type, ATK, HP, Sta, Spd, Range, AtkLoop, AtkSpan, breakFrame,
            ChantTime, DPS, AtkPattern, HitEffectX, HitEffectY, isWide, BadType, BadPow, PoisonR, ParalysisR, StanPow,
            DropMP, DropExp, CDPS, CATK, CHP, CSta, CSp, CStanPow)
