#pragma once
#include <cstdint>
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/common/state/Constants.h"

// One permanent power-up: the price and description of the next level when the current level
// is 0 ... 8, and the value each level 0 ... 9 gives.
struct CostList {
    // The last level a power-up has.
    static constexpr uint32_t MAX_LV = 9;

    Constants::PowerupType CodeNo = Constants::PowerupType::None;
    std::string Name;
    std::string Description1, Description2, Description3, Description4, Description5, Description6, Description7,
        Description8, Description9;
    uint32_t Lv1 = 0, Lv2 = 0, Lv3 = 0, Lv4 = 0, Lv5 = 0, Lv6 = 0, Lv7 = 0, Lv8 = 0, Lv9 = 0;
    float Value0 = 0, Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0, Value5 = 0, Value6 = 0, Value7 = 0, Value8 = 0,
          Value9 = 0;

    // Value<lv> for 0-9; any other level is logged and answers the value of the nearest level.
    float GetValue(uint32_t lv) const;
    // Lv<n> for 1-9, 0 otherwise.
    uint32_t Price(uint32_t n) const;
    // Description<n> for 1-9, empty otherwise.
    const std::string& Description(uint32_t n) const;
};

JSON_RECORD(CostList, CodeNo, Name, Description1, Description2, Description3, Description4, Description5, Description6,
            Description7, Description8, Description9, Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Value0, Value1,
            Value2, Value3, Value4, Value5, Value6, Value7, Value8, Value9)
