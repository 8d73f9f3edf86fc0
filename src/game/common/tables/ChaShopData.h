#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/common/tables/CShop.h"
#include "game/common/state/Constants.h"

// The challenge shop ("CShop"): items bought with challenge money between battles, and the
// multipliers their saved levels give.
class ChaShopData {
public:
    using SCT = Constants::ShopChallengeType;

    static inline std::vector<CShop> cShops;
    static constexpr int MAX_LV = 30;
    static inline float enemySpeedUp = 1.0f;
    static constexpr float HPUpValue = 0.2f;
    static constexpr float AtkUpValue = 0.2f;
    static constexpr float SpdUpValue = 0.1f;
    static constexpr float StaUpValue = 0.1f;
    static constexpr float EnemyUpValue = 0.1f;
    static constexpr float SkillTimeDownValue = 0.02f;
    static constexpr float respawnCutValue = 0.5f;
    static constexpr float expUpValue = 0.1f;
    static constexpr float moneyUpValue = 0.1f;
    static inline float setExpUp = 0.0f;
    static inline float setMoneyUp = 0.0f;
    static constexpr int hpUpValue = 500;

    // The start-up hook: reads "CShop".
    static void Load();

    static int LvCheck(SCT skillType);
    // The item's row, the first row when the item has none; -1 for an empty table.
    static int GetIndex(SCT skillType);
    // Price of the level after `lv`; 0 (the last level) from level 30 on.
    static int64_t GetShopCost(int lv, SCT skillType);
    static std::string GetShopName(SCT skillType);
    static std::string GetShopDescription(SCT skillType);
    static void ShopBuyToLvup(SCT skillType);
    static void ShopRevertBuyToLvdown(SCT skillType);

    static float MonsterHPUp();
    static float MonsterAtkUp();
    static float MonsterSpdUp();
    static float MonsterStaUp();
    static float EnemyPowUp();
    static float SkillTimeSpeed();
    static float RespawnCutTime();
    static float EXPUp();
    static float MoneyUp();
    static int GetHPValue();

    static void EnemySpawnSpeedupSet();
    static float GetEnemySpawnSpeed() { return enemySpeedUp; }
    static void SetExpANDMoneyUp();
    static float GetEXPUp() { return setExpUp; }
    static float GetMoneyUp() { return setMoneyUp; }

    static void ResetForTests();
};
