/*
 * Stores the status record of every figure and derives battle strength from it. Load fills two
 * kinds of storage: slot lists indexed by merge level or rank, and single records. GetStatus reads
 * both, and GetCurrentData picks a monster's record by its present merge level. The HP and DPS
 * getters build on that, and the strength of the summoned Fighter and Manager and the party's
 * skill damage build on the strongest monster or the sum of several. Which levels and columns
 * count depends on the battle type held in Main, so results can change between battles.
 */
#include "game/common/tables/CharacterStatus.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/JsonData.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/TableReader.h"

using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using SCT = Constants::SkillChallengeType;

namespace {

// Ids 1 to 6 are the monsters; the loops further down rely on the same range.
bool IsMonster(CID cid) { return static_cast<int>(cid) >= 1 && static_cast<int>(cid) <= 6; }

int Trunc(float v) { return static_cast<int>(v); }
int Ceil(float v) { return static_cast<int>(std::ceil(v)); }

// The member's challenge summon level; 0 (no level) in a normal battle.
int SummonLevel(ST st) { return Main::isChallengeBattle() ? ChaLvupData::GetSummonSkillLv(st) : 0; }

}  // namespace

// A figure belongs either here or in SingleOf. Null means it has no slot list, which makes callers
// try SingleOf next.
CharacterStatus::Slots* CharacterStatus::ArrayOf(CID cid) {
    switch (cid) {
        case CID::Slime: return &SlimeData;
        case CID::Skelton: return &SkeltonData;
        case CID::Kinoko: return &KinokoData;
        case CID::Golem: return &GolemData;
        case CID::Witch: return &WitchData;
        case CID::Dragon: return &DragonData;
        case CID::Knight: return &KnightData;
        case CID::Warrior: return &WarriorData;
        case CID::Archer: return &ArcherData;
        case CID::Shield: return &ShieldData;
        case CID::Rider: return &RiderData;
        case CID::Chemist: return &ChemistData;
        case CID::Gigant: return &GigantData;
        case CID::Lancer: return &LancerData;
        case CID::Brave: return &BraveData;
        case CID::Manager1: return &Manager1Data;
        default: return nullptr;
    }
}

std::optional<Status>* CharacterStatus::SingleOf(CID cid) {
    switch (cid) {
        case CID::Wizard: return &WizardData;
        case CID::Healer: return &HealerData;
        case CID::Fighter: return &FighterData;
        case CID::DUMMY: return &DummyData;
        case CID::Manager2: return &Manager2Data;
        case CID::QUEEN: return &QueenData;
        case CID::Maou: return &MaouData;
        case CID::Partner: return &PartnerData;
        case CID::Special: return &SpecialData;
        case CID::Elf: return &ElfData;
        default: return nullptr;
    }
}

void CharacterStatus::Load() {
    // Has to come first: it gives the slot lists their sizes, against which the Rank check below
    // compares, and it drops the records of an earlier load.
    MakeEmpty();
    JsonData table;
    TableReader::ReadRows("Status", table.inputData);
    for (size_t i = 0; i < table.inputData.size(); ++i) {
        Status& row = table.inputData[i];
        std::string error;
        // The row is completed before it is copied into storage. A row that fails is reported and
        // skipped, and the rest still load.
        if (!row.SetPattern(&error)) {
            TableReader::RowError("Status", i, error);
            continue;
        }
        if (Slots* slots = ArrayOf(row.Type)) {
            // Rank is used directly as an index, so it has to lie within the list. If two rows
            // share a figure and Rank, the later one replaces the earlier.
            if (row.Rank < 0 || static_cast<size_t>(row.Rank) >= slots->size()) {
                TableReader::RowError("Status", i,
                                      "has the Rank " + std::to_string(row.Rank) + ", outside its figure's " +
                                          std::to_string(slots->size()) + " slots");
                continue;
            }
            (*slots)[static_cast<size_t>(row.Rank)] = row;
        } else if (std::optional<Status>* single = SingleOf(row.Type)) {
            *single = row;
        }
    }
}

const Status* CharacterStatus::GetStatus(CID cID, int margeLv) {
    if (Slots* slots = ArrayOf(cID)) {
        if (margeLv < 0 || static_cast<size_t>(margeLv) >= slots->size()) return nullptr;
        const auto& slot = (*slots)[static_cast<size_t>(margeLv)];
        return slot ? &*slot : nullptr;
    }
    if (std::optional<Status>* single = SingleOf(cID)) return *single ? &**single : nullptr;
    return nullptr;
}

const Status* CharacterStatus::GetCurrentData(CID cid) {
    if (!IsMonster(cid)) return nullptr;
    // A normal battle takes the merge level from the save data, any other from the levels reached
    // in the running battle.
    int lv = Main::isNormalBattle() ? SaveDataManager::MargeLv(cid) : ChaLvupData::MargeLv(cid);
    // Level 0 or below means there is no current monster, so slot 0 is never returned here even if
    // the table fills it.
    if (lv < 1) return nullptr;
    return GetStatus(cid, lv);
}

int CharacterStatus::GetHP(CID cid) {
    const Status* s = GetCurrentData(cid);
    if (!s) return 0;
    // The same record carries separate columns: HP and DPS for a normal battle, CHP and CDPS
    // otherwise.
    return Main::isNormalBattle() ? s->HP : s->CHP;
}

int CharacterStatus::GetDPS(CID cid) {
    const Status* s = GetCurrentData(cid);
    // A monster without a current record counts as 1 here, whereas GetHP answers 0.
    if (!s) return 1;
    return Trunc(Main::isNormalBattle() ? s->DPS : s->CDPS);
}

// Becomes 0 when no monster has a current record, and the HP of Fighter and Manager then becomes 0
// too.
int CharacterStatus::GetMonsterTopHP() {
    int top = GetHP(CID::Slime);
    for (int id = 2; id <= 6; ++id) top = std::max(top, GetHP(static_cast<CID>(id)));
    return top;
}

int CharacterStatus::GetMonsterTopDPS() {
    int top = GetDPS(CID::Slime);
    for (int id = 2; id <= 6; ++id) top = std::max(top, GetDPS(static_cast<CID>(id)));
    return top;
}

int CharacterStatus::GetFighterHP() {
    const float top = static_cast<float>(GetMonsterTopHP());
    switch (SummonLevel(ST::Fighter)) {
        case 2: return Trunc(3.0f * top);
        case 3: return Trunc(3.5f * top);
        // Covers level 1, normal battles and any other level. The fraction is cut off: a top HP of
        // 1001 gives 2502.
        default: return Trunc(2.5f * top);
    }
}

int CharacterStatus::GetManagerrHP() {
    const float top = static_cast<float>(GetMonsterTopHP());
    // Normal battles need their own exit: SummonLevel answers 0 for them, which would otherwise
    // land in the 2.1 default meant for challenge battles.
    if (!Main::isChallengeBattle()) return Trunc(4.0f * top);
    switch (SummonLevel(ST::Manager)) {
        case 2: return Trunc(2.5f * top);
        case 3: return Trunc(5.0f * top);
        default: return Trunc(2.1f * top);
    }
}

int CharacterStatus::GetFighterPow() {
    // The integer division comes before the level factor. A top DPS of 100 gives a base of 12,
    // then 15 at level 2 (14.4 rounded up) and 17 at level 3 (16.8 rounded up).
    const int base = GetMonsterTopDPS() / 8;
    switch (SummonLevel(ST::Fighter)) {
        case 2: return Ceil(static_cast<float>(base) * 1.2f);
        case 3: return Ceil(static_cast<float>(base) * 1.4f);
        default: return base;
    }
}

int CharacterStatus::GetManagerPow() {
    const int top = GetMonsterTopDPS();
    // With a top DPS of 100 the default gives 8, level 2 gives 10 (9.6 rounded up) and level 3
    // gives 14, as it divides by 7 instead of scaling the default.
    switch (SummonLevel(ST::Manager)) {
        case 2: return Ceil(static_cast<float>(top / 12) * 1.2f);
        case 3: return top / 7;
        default: return top / 12;
    }
}

float CharacterStatus::GetBaseUp(CID cid) {
    if (!IsMonster(cid)) return 1.0f;
    // Doubles with each saved level: level 0 gives 1, level 3 gives 8.
    return std::pow(2.0f, static_cast<float>(SaveDataManager::BaseUpLv(cid)));
}

float CharacterStatus::GetChallengeModeBaseUp(CID cid) {
    if (!IsMonster(cid)) return 1.0f;
    int lv = ChaLvupData::MonsterStatusUpSkillLv(cid);
    // Grows by a fixed 0.3 per level instead of doubling, so level 2 gives 1.6.
    return lv > 0 ? 1.0f + 0.3f * static_cast<float>(lv) : 1.0f;
}

// Applies to all monsters alike, unlike GetChallengeModeBaseUp. A skill missing from the table
// reads as level 0 and gives 1.
float CharacterStatus::GetChallengeMonsterAtkUp() {
    int lv = ChaLvupData::LvCheck(SCT::MonsterAtk);
    return lv > 0 ? 1.0f + 0.1f * static_cast<float>(lv) : 1.0f;
}

float CharacterStatus::GetChallengeMonsterHpUp() {
    int lv = ChaLvupData::LvCheck(SCT::MonsterHp);
    return lv > 0 ? 1.0f + 0.1f * static_cast<float>(lv) : 1.0f;
}

int CharacterStatus::GetSkillDamage(ST st, bool isPlayer) {
    // Enemy Wizard and Brave take their damage from the status table, without a random factor;
    // Brave reads the record of rank 2. Other enemy skills go on to the formulas below.
    if (!isPlayer) {
        if (st == ST::Wizard) return WizardData ? WizardData->ATK : 0;
        if (st == ST::Brave) {
            const Status* brave = GetStatus(CID::Brave, 2);
            return brave ? Trunc(static_cast<float>(brave->ATK) * 1.5f) : 0;
        }
    }
    const int level = SummonLevel(st);
    // Both helpers run only in the branch that uses them, and each call reads the current merge
    // levels again.
    auto topDps = [] { return static_cast<float>(GetMonsterTopDPS()); };
    auto sumDps = [] {
        int sum = 0;
        for (int id = 1; id <= 5; ++id) sum += GetDPS(static_cast<CID>(id));
        return static_cast<float>(sum);
    };
    struct Range {
        float lo, hi;
    };
    // Factor ranges: normal battle (and challenge levels other than 2 and 3), level 2, level 3.
    auto pick = [level](Range normal, Range lv2, Range lv3) {
        Range r = level == 3 ? lv3 : (level == 2 ? lv2 : normal);
        // The factor is drawn anew on each call, so two uses of the same skill can differ.
        return KUtil::GetFloatRandom(r.lo, r.hi);
    };
    switch (st) {
        case ST::Brave: {
            float f = pick({2.0f, 2.2f}, {2.4f, 2.65f}, {2.8f, 3.08f});
            // The product is cut to a whole number before the 0.6666 is applied and rounded up:
            // factor 2.0 and top DPS 100 give 200, then 133.32, then 134.
            return Ceil(static_cast<float>(Trunc(f * topDps())) * 0.6666f);
        }
        case ST::Wizard: {
            float f = pick({0.9f, 1.17f}, {1.08f, 1.404f}, {1.26f, 1.638f});
            return Ceil(static_cast<float>(Trunc(f * sumDps())) * 0.6666f);
        }
        case ST::Queen: {
            float f = pick({5.0f, 6.0f}, {6.0f, 7.2f}, {5.6f, 8.4f});
            return Ceil(static_cast<float>(Trunc(f * topDps())) * 0.6666f);
        }
        case ST::Fighter: {
            float f = pick({0.1f, 0.12f}, {0.12f, 0.144f}, {0.14f, 0.168f});
            // Rounds up twice, unlike the other skills, so small sums still do damage: factor
            // 0.125 and sum 100 give 12.5, then 13, then 8.67, then 9.
            return Ceil(static_cast<float>(Ceil(f * sumDps())) * 0.6666f);
        }
        default: return 0;
    }
}

void CharacterStatus::ResetForTests() { MakeEmpty(); }

void CharacterStatus::MakeEmpty() {
    // One slot more than the highest level, so that a level or rank can serve as the index without
    // an offset.
    const size_t monster = Constants::MARGE_MAX + 1;
    const size_t hero = Constants::ENEMY_MAX + 1;
    for (Slots* s : {&SlimeData, &SkeltonData, &KinokoData, &GolemData, &DragonData, &WitchData}) s->assign(monster, std::nullopt);
    for (Slots* s : {&KnightData, &WarriorData, &ArcherData, &ShieldData, &RiderData, &ChemistData, &GigantData, &LancerData})
        s->assign(hero, std::nullopt);
    // Four slots accept the ranks 0 to 3; Load reports any other.
    BraveData.assign(4, std::nullopt);
    Manager1Data.assign(4, std::nullopt);
    for (std::optional<Status>* s : {&WizardData, &HealerData, &FighterData, &DummyData, &Manager2Data, &QueenData,
                                     &MaouData, &PartnerData, &SpecialData, &ElfData})
        s->reset();
}
