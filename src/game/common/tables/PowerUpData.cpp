/*
 * Combines the "PowerupCost" rows with the levels in the save data to answer what a power-up
 * costs, says and gives. Load copies each row into the static field that Slot picks for its type,
 * and GetData reads it back the same way. Prices and descriptions start from GetLv, which brings
 * the saved levels to a count from 0, and take the row's entry one above it. Respawn time and pot
 * health use these rows only in normal battles; challenge battles compute them from the challenge
 * level-ups and shop.
 */
#include "game/common/tables/PowerUpData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/JsonCostData.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/TableReader.h"

using PT = Constants::PowerupType;

namespace {
// Decided by the enum's number, so a merge-up numbered outside 16 to 21 would be priced as an
// ordinary type.
bool IsMergeUp(PT pt) { return static_cast<int>(pt) >= 16 && static_cast<int>(pt) <= 21; }
bool IsBaseUp(PT pt) { return static_cast<int>(pt) >= 32 && static_cast<int>(pt) <= 37; }
}  // namespace

// Points at the static field itself, so Load and MakeEmpty write through the result. Null means
// the type has no row.
CostList* PowerUpData::Slot(PT pt) {
    switch (pt) {
        case PT::RespawnTimeCut: return &dataRespawnTimeCut;
        case PT::MaouPotHP: return &dataMaouHP;
        case PT::SlimeMergeUp: return &dataSlimeMargeUp;
        case PT::SkeltonMergeUp: return &dataSkeltonMargeUp;
        case PT::KinokoMergeUp: return &dataKinokoMargeUp;
        case PT::GolemMergeUp: return &dataGolemMargeUp;
        case PT::WitchMergeUp: return &dataWitchMargeUp;
        case PT::DragonMergeUp: return &dataDragonMargeUp;
        case PT::SlimeBasePowUp: return &dataSlimeBaseUp;
        case PT::SkeltonBasePowUp: return &dataSkeltonBaseUp;
        case PT::KinokoBasePowUp: return &dataKinokoBaseUp;
        case PT::GolemBasePowUp: return &dataGolemBaseUp;
        case PT::WitchBasePowUp: return &dataWitchBaseUp;
        case PT::DragonBasePowUp: return &dataDragonBaseUp;
        default: return nullptr;
    }
}

void PowerUpData::Load() {
    // Cleared first, so a power-up missing from the table doesn't keep a row from an earlier load.
    MakeEmpty();
    JsonCostData table;
    TableReader::ReadRows("PowerupCost", table.inputData);
    for (const CostList& row : table.inputData) {
        CostList* slot = Slot(row.CodeNo);
        // A row whose code has no slot is ignored without a log entry.
        if (!slot) continue;
        *slot = row;
        if (IsMergeUp(row.CodeNo)) {
            // The level after merge level n costs Lv<n>; prices from Lv<MARGE_MAX> on would lead past it.
            for (uint32_t n = Constants::MARGE_MAX; n <= 9; ++n) {
                if (row.Price(n) != 0) {
                    engine::Log::Warning("Table \"PowerupCost\": the merge-up " + std::to_string(static_cast<int>(row.CodeNo)) +
                                         " has a price for merge level " + std::to_string(n + 1) + ", above " +
                                         std::to_string(Constants::MARGE_MAX) + "; it is never offered");
                    // One warning per row, however many prices lie past the limit.
                    break;
                }
            }
        }
    }
}

const CostList& PowerUpData::GetData(PT pt) {
    static const CostList kEmpty;
    if (CostList* slot = Slot(pt)) return *slot;
    engine::Log::Error("PowerUpData: no power-up " + std::to_string(static_cast<int>(pt)));
    return kEmpty;
}

// Merge levels count from 1 but price rows from 0, so merge level 1 gives 0 and its next step
// costs Price(1). Types outside the known groups answer 0.
uint32_t PowerUpData::GetLv(PT pt) {
    if (pt == PT::RespawnTimeCut) return SaveDataManager::RespawnTimeCutLv();
    if (pt == PT::MaouPotHP) return SaveDataManager::HPUpLv();
    if (IsMergeUp(pt)) {
        // A locked monster (merge level 0) gives the unsigned -1, which no price table lists.
        return static_cast<uint32_t>(SaveDataManager::MargeLv(SaveDataManager::PowerupTypeToCharacterID(pt))) - 1u;
    }
    if (IsBaseUp(pt)) return SaveDataManager::BaseUpLv(SaveDataManager::PowerupTypeToCharacterID(pt));
    return 0;
}

// For merge-ups this undoes the -1 in GetLv and adds the step: merge level 3 gives 2 + 1 + 1 = 4.
// A locked monster wraps round to 1.
uint32_t PowerUpData::GetNextLv(PT pt) { return GetLv(pt) + 1u + (IsMergeUp(pt) ? 1u : 0u); }

// Level 0 costs Price(1) and level 8 costs Price(9); level 9 is the last and costs 0. Anything
// above, including the wrapped value of a locked monster, gets NOT_FOR_SALE.
uint32_t PowerUpData::CheckLvCost(const CostList& cl, uint32_t lv) {
    if (lv <= 8) return cl.Price(lv + 1);
    if (lv == 9) return 0;
    return NOT_FOR_SALE;
}

uint32_t PowerUpData::BuyToCost(PT pt) {
    if (IsMergeUp(pt)) {
        uint8_t merge = SaveDataManager::MargeLv(SaveDataManager::PowerupTypeToCharacterID(pt));
        // Checked before the row is read, because the table may still list a price past the limit.
        if (merge >= Constants::MARGE_MAX) return 0;
    }
    return CheckLvCost(GetData(pt), GetLv(pt));
}

bool PowerUpData::isBuyPowerup(PT pt) {
    uint32_t price = BuyToCost(pt);
    // A price of 0 means nothing is left to buy, not that the level is free, so it is refused
    // before the money is compared.
    return price != 0 && SaveDataManager::CurrentMoney() >= price;
}

std::string PowerUpData::GetName(PT pt) { return GetData(pt).Name; }

std::string PowerUpData::GetDescription(PT pt) {
    // Asks the price first, so a merge-up at its limit shows the maxed text even if the row has a
    // further description.
    if (BuyToCost(pt) == 0) return maxMessage;
    return GetDataInDescription(GetData(pt), GetLv(pt));
}

std::string PowerUpData::GetDataInDescription(const CostList& cl, uint32_t lv) {
    if (lv <= 8) return cl.Description(lv + 1);
    return maxMessage;
}

float PowerUpData::GetRespawnTime() {
    if (Main::isNormalBattle()) return dataRespawnTimeCut.GetValue(SaveDataManager::RespawnTimeCutLv());
    // For example, a level of 10 and a shop cut of 5 give 25 - 10 - 5 = 10. Larger cuts could go
    // below zero, hence the lower limit.
    float t = 25.0f - static_cast<float>(ChaLvupData::LvCheck(Constants::SkillChallengeType::FoodRespawn)) -
              ChaShopData::RespawnCutTime();
    return t < CHALLENGE_RESPAWN_TIME_MIN ? CHALLENGE_RESPAWN_TIME_MIN : t;
}

int PowerUpData::GetMaxHP() {
    if (Main::isNormalBattle()) return static_cast<int>(dataMaouHP.GetValue(SaveDataManager::HPUpLv()));
    // Each level adds half of the base: level 3 gives a factor of 2.5, so a shop value of 200
    // makes 2.5 * 1200 = 3000. The fraction is dropped at the end.
    float potHP = 1.0f + 0.5f * static_cast<float>(ChaLvupData::LvCheck(Constants::SkillChallengeType::PotHP));
    return static_cast<int>(potHP * static_cast<float>(1000 + ChaShopData::GetHPValue()));
}

void PowerUpData::ResetForTests() { MakeEmpty(); }

void PowerUpData::MakeEmpty() {
    // Each number here needs a case in Slot, since the pointer is used without a null test. A new
    // power-up must be added in both places.
    for (int v : {1, 2, 16, 17, 18, 19, 20, 21, 32, 33, 34, 35, 36, 37}) *Slot(static_cast<PT>(v)) = CostList{};
}
