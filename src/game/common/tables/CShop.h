#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/JsonUtility.h"
#include "game/common/state/Constants.h"

// One challenge-shop item with its price per level (0 or less: the level does not exist).
struct CShop {
    static constexpr int MAX_LV = 30;

    std::string Name;
    Constants::ShopChallengeType SkillNo = Constants::ShopChallengeType::None;
    std::string Text;
    int64_t Lv1 = 0, Lv2 = 0, Lv3 = 0, Lv4 = 0, Lv5 = 0, Lv6 = 0, Lv7 = 0, Lv8 = 0, Lv9 = 0, Lv10 = 0;
    int64_t Lv11 = 0, Lv12 = 0, Lv13 = 0, Lv14 = 0, Lv15 = 0, Lv16 = 0, Lv17 = 0, Lv18 = 0, Lv19 = 0, Lv20 = 0;
    int64_t Lv21 = 0, Lv22 = 0, Lv23 = 0, Lv24 = 0, Lv25 = 0, Lv26 = 0, Lv27 = 0, Lv28 = 0, Lv29 = 0, Lv30 = 0;
    // Price by level; entry 0 stays 0.
    std::vector<int64_t> lvs = std::vector<int64_t>(MAX_LV + 1, 0);

    // Copies Lv1 ... Lv30 into lvs.
    void lvsSet();
    // Price of level `lv`; 0 outside 0-30.
    int64_t GetCost(int lv) const;
};

JSON_RECORD(CShop, Name, SkillNo, Text, Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Lv10, Lv11, Lv12, Lv13, Lv14,
            Lv15, Lv16, Lv17, Lv18, Lv19, Lv20, Lv21, Lv22, Lv23, Lv24, Lv25, Lv26, Lv27, Lv28, Lv29, Lv30)
