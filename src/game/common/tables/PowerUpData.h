#pragma once
#include <cstdint>
#include <string>

#include "game/common/state/Constants.h"
#include "game/common/tables/CostList.h"

// The permanent power-ups ("PowerupCost") with the saved levels: what the next level costs,
// whether it can be bought, and the current respawn time and pot health.
class PowerUpData {
public:
    using PT = Constants::PowerupType;

    static inline CostList dataRespawnTimeCut;
    static inline CostList dataMaouHP;
    static inline CostList dataSlimeMargeUp, dataSkeltonMargeUp, dataKinokoMargeUp, dataGolemMargeUp, dataWitchMargeUp,
        dataDragonMargeUp;
    static inline CostList dataSlimeBaseUp, dataSkeltonBaseUp, dataKinokoBaseUp, dataGolemBaseUp, dataWitchBaseUp,
        dataDragonBaseUp;
    static inline const std::string maxMessage = "この能力は\r\n最大まで育っています";
    static constexpr uint32_t NOT_FOR_SALE = 2147483647;
    // The shortest respawn time a challenge battle gives, however many speed-ups it has.
    static constexpr float CHALLENGE_RESPAWN_TIME_MIN = 1.0f;

    // The start-up hook: reads "PowerupCost".
    static void Load();

    // The power-up's row; a type without one is logged and answers an empty row.
    static const CostList& GetData(PT pt);
    static uint32_t GetLv(PT pt);
    static uint32_t GetNextLv(PT pt);
    static uint32_t CheckLvCost(const CostList& cl, uint32_t lv);
    // The price of the next level; 0 when maxed, which includes a merge-up that would take the
    // monster past MARGE_MAX.
    static uint32_t BuyToCost(PT pt);
    static bool isBuyPowerup(PT pt);
    static std::string GetName(PT pt);
    static std::string GetDescription(PT pt);
    static std::string GetDataInDescription(const CostList& cl, uint32_t lv);
    static float GetRespawnTime();
    static int GetMaxHP();

    static void ResetForTests();

private:
    static void MakeEmpty();
    static CostList* Slot(PT pt);
};
