#pragma once
#include <string>

#include "engine/core/JsonUtility.h"
#include "game/common/state/Constants.h"

// One challenge level-up skill: the card's title and its description at each level (an empty
// description means the level does not exist).
struct CLvup {
    std::string Name;
    Constants::SkillChallengeType SkillNo = Constants::SkillChallengeType::None;
    std::string Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Lv10;

    // The description at level n (1-10); empty for any other n.
    const std::string& LvText(int n) const;
};

JSON_RECORD(CLvup, Name, SkillNo, Lv1, Lv2, Lv3, Lv4, Lv5, Lv6, Lv7, Lv8, Lv9, Lv10)
