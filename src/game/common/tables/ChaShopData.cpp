/*
 * Turns the saved levels of the challenge shop's items into prices, texts and battle multipliers.
 * Load fills the table and prepares each row; prices and texts come from there, while levels are
 * read from the save data at each call. Buying and reverting hand the neighbouring level back to
 * the save. The enemy, experience and money factors are also kept as snapshots, which hold their
 * old value until their setter runs again.
 */
#include "game/common/tables/ChaShopData.h"

#include "game/common/tables/CShopJson.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/TableReader.h"

namespace {
float Level(Constants::ShopChallengeType t) { return static_cast<float>(SaveDataManager::LoadToChallengeSkill(t)); }
}  // namespace

void ChaShopData::Load() {
    CShopJson shop;
    TableReader::ReadRows("CShop", shop.inputData);
    cShops = std::move(shop.inputData);
    for (CShop& row : cShops) row.lvsSet();
}

int ChaShopData::LvCheck(SCT skillType) { return SaveDataManager::LoadToChallengeSkill(skillType); }

// The first matching row wins, so a second row with the same SkillNo is never reached.
int ChaShopData::GetIndex(SCT skillType) {
    if (cShops.empty()) return -1;
    for (size_t i = 0; i < cShops.size(); ++i)
        if (cShops[i].SkillNo == skillType) return static_cast<int>(i);
    return 0;
}

// At level 29 this asks for the cost of level 30; from 30 on there is no next level to price.
int64_t ChaShopData::GetShopCost(int lv, SCT skillType) {
    if (lv >= MAX_LV) return 0;
    int i = GetIndex(skillType);
    return i < 0 ? 0 : cShops[static_cast<size_t>(i)].GetCost(lv + 1);
}

std::string ChaShopData::GetShopName(SCT skillType) {
    int i = GetIndex(skillType);
    return i < 0 ? std::string() : cShops[static_cast<size_t>(i)].Name;
}

std::string ChaShopData::GetShopDescription(SCT skillType) {
    int i = GetIndex(skillType);
    return i < 0 ? std::string() : cShops[static_cast<size_t>(i)].Text;
}

void ChaShopData::ShopBuyToLvup(SCT skillType) {
    SaveDataManager::LvupToChallengeSkill(skillType, static_cast<uint8_t>(LvCheck(skillType) + 1));
}

void ChaShopData::ShopRevertBuyToLvdown(SCT skillType) {
    int lv = LvCheck(skillType);
    if (lv <= 0) return;  // a level below 0 would wrap around in the saved byte
    SaveDataManager::LvdownToChallengeSkill(skillType, static_cast<uint8_t>(lv - 1));
}

float ChaShopData::MonsterHPUp() { return 1.0f + HPUpValue * Level(SCT::MonsterHPUp); }
float ChaShopData::MonsterAtkUp() { return 1.0f + AtkUpValue * Level(SCT::MonsterAtkUp); }
float ChaShopData::MonsterSpdUp() { return 1.0f + SpdUpValue * Level(SCT::MonsterSpdUp); }
float ChaShopData::MonsterStaUp() { return 1.0f + StaUpValue * Level(SCT::MonsterStaUp); }
float ChaShopData::EnemyPowUp() { return 1.0f + EnemyUpValue * Level(SCT::EnemyAllUp); }
// Shrinks as the level grows: level 10 gives 0.8 and level 30 gives 0.4.
float ChaShopData::SkillTimeSpeed() { return 1.0f - SkillTimeDownValue * Level(SCT::SkillSpeedup); }
float ChaShopData::RespawnCutTime() { return respawnCutValue * Level(SCT::FoodSpawnSpd); }
// Only the bonus share, without the base 1: level 3 gives 0.3, which SetExpANDMoneyUp stores as
// 1.3.
float ChaShopData::EXPUp() { return expUpValue * Level(SCT::ExpUp); }
float ChaShopData::MoneyUp() { return moneyUpValue * Level(SCT::MoneyUp); }
int ChaShopData::GetHPValue() { return hpUpValue * SaveDataManager::LoadToChallengeSkill(SCT::PodHPUp); }

void ChaShopData::EnemySpawnSpeedupSet() { enemySpeedUp = EnemyPowUp(); }

void ChaShopData::SetExpANDMoneyUp() {
    setExpUp = 1.0f + EXPUp();
    setMoneyUp = 1.0f + MoneyUp();
}

void ChaShopData::ResetForTests() {
    cShops.clear();
    enemySpeedUp = 1.0f;
    setExpUp = 0.0f;
    setMoneyUp = 0.0f;
}
