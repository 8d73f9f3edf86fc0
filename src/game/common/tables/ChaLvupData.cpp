/*
 * Runs the level-up skills of the challenge mode: it reads the skills and the experience curve
 * from tables, tracks each skill's level, deals up to three choices and derives merge limits,
 * monster bonuses and game speed from the levels. Load fills parallel lists in which one index
 * stands for the same skill. Level queries go through LvCheck, which finds that index with
 * selectSkillNo and answers 0 for a skill not in the lists. Load must come first; LvInitialize
 * then zeroes the levels without reading the tables again.
 */
#include "game/common/tables/ChaLvupData.h"

#include <string>

#include "engine/core/Log.h"
#include "game/common/tables/CLvupJson.h"
#include "game/common/tables/EXPDataJson.h"
#include "game/common/util/KUtil.h"
#include "game/common/tables/TableReader.h"

using CID = Constants::CharacterID;
using SCT = Constants::SkillChallengeType;

namespace {

bool IsStartMonster(CID cid) { return cid == CID::Slime || cid == CID::Skelton || cid == CID::Kinoko; }
bool IsAddMonster(CID cid) { return cid == CID::Golem || cid == CID::Witch || cid == CID::Dragon; }

// SlimeUp ... DragonUp follow the monsters' ids.
SCT UpSkillOf(CID cid) { return static_cast<SCT>(32 + static_cast<int>(cid)); }

// Relies on the party skills being numbered in one run from SkillFighter to SkillQueen, with no
// other skill in between.
bool IsPartySkill(SCT s) {
    auto v = static_cast<int>(s);
    return v >= static_cast<int>(SCT::SkillFighter) && v <= static_cast<int>(SCT::SkillQueen);
}

}  // namespace

void ChaLvupData::Load() {
    // Without this, a second Load would append the rows again.
    MakeEmpty();

    CLvupJson lvups;
    TableReader::ReadRows("CLvup", lvups.inputData);
    for (const CLvup& row : lvups.inputData) {
        // Kept out of the lists, like SummonSpeedUp below, so RandomSkillGet cannot deal it and it
        // has no level.
        if (row.SkillNo == SCT::PotHPHeal) {
            anotherSkillPotHPHeal = row;
            continue;
        }
        if (row.SkillNo == SCT::None) break;  // the table ends at the first row without a skill
        if (row.SkillNo == SCT::SummonSpeedUp) {
            anotherSkillSummonSpdUp = row;
            continue;
        }
        int maxLv = 1;
        // The highest level with a text is the maximum: texts in Lv1 to Lv3 give 3. With no text
        // above Lv1 it stays 1.
        for (int n = 10; n >= 2; --n) {
            if (!row.LvText(n).empty()) {
                maxLv = n;
                break;
            }
        }
        // Has to come before the push to cLvupList, while its size is still the index of the new
        // row. All five lists must grow together.
        cLvRandomNo.push_back(static_cast<int>(cLvupList.size()));
        cSkillNo.push_back(row.SkillNo);
        cLvupList.push_back(row);
        cLvs.push_back(0);
        cLvMaxs.push_back(maxLv);
    }

    EXPDataJson exps;
    if (!TableReader::ReadRows("CExp", exps.inputData)) return;
    for (size_t i = 0; i < exps.inputData.size(); ++i) {
        const EXPData& row = exps.inputData[i];
        if (row.Lv > static_cast<uint32_t>(MAX_LV)) {
            TableReader::RowError("CExp", i, "has the level " + std::to_string(row.Lv) + " above " + std::to_string(MAX_LV));
            continue;
        }
        // A level listed twice keeps the experience of its last row.
        expTable[row.Lv] = row.Exp;
    }
    std::string missing;
    for (int lv = 1; lv <= MAX_LV; ++lv)
        if (expTable[static_cast<size_t>(lv)] == 0) missing += (missing.empty() ? "" : ", ") + std::to_string(lv);
    if (!missing.empty())
        engine::Log::Error("Table \"CExp\" has no experience for the levels " + missing + "; they need 1 experience");
}

int ChaLvupData::selectSkillNo(SCT skillType) {
    for (size_t i = 0; i < cSkillNo.size(); ++i)
        if (cSkillNo[i] == skillType) return static_cast<int>(i);
    return -1;
}

int ChaLvupData::LvCheck(SCT skillType) {
    int i = selectSkillNo(skillType);
    return i < 0 ? 0 : cLvs[static_cast<size_t>(i)];
}

int ChaLvupData::CLvMax(SCT skillType) {
    int i = selectSkillNo(skillType);
    return i < 0 ? 0 : cLvMaxs[static_cast<size_t>(i)];
}

bool ChaLvupData::isCLvMax(SCT skillType) {
    int i = selectSkillNo(skillType);
    // The index test is needed: for a skill not in the lists, LvCheck and CLvMax both give 0, and
    // comparing those would call it maxed.
    return i >= 0 && cLvs[static_cast<size_t>(i)] >= cLvMaxs[static_cast<size_t>(i)];
}

void ChaLvupData::LvInitialize() {
    for (int& lv : cLvs) lv = 0;
    gameSpeedUpLv = 0;
}

int ChaLvupData::LvUp(SCT skillType) {
    // Recorded before the early returns, so it also names skills that have no level to raise.
    prevLvupSkillType = skillType;
    if (skillType == SCT::PotHPHeal || skillType == SCT::SummonSpeedUp) return 0;
    int i = selectSkillNo(skillType);
    if (i < 0) {
        engine::Log::Warning("ChaLvupData: the skill " + std::to_string(static_cast<int>(skillType)) +
                             " is not in \"CLvup\"; no level is raised");
        return 0;
    }
    int lv = ++cLvs[static_cast<size_t>(i)];
    // Keeps the copy that GameSpeedUp reads in step with cLvs.
    if (skillType == SCT::GameSpeedUp) gameSpeedUpLv = lv;
    return lv;
}

// Draws without repeats, since each drawn entry leaves the pool whether it is accepted or not.
// With fewer than three eligible skills the remaining slots stay nullptr. The pointers lead into
// cLvupList and become invalid when Load or ResetForTests clears it.
std::array<const CLvup*, 3> ChaLvupData::RandomSkillGet() {
    std::array<const CLvup*, 3> result{nullptr, nullptr, nullptr};
    std::vector<int> pool = cLvRandomNo;
    int owned = 0;
    for (SCT s : {SCT::SkillFighter, SCT::SkillHealer, SCT::SkillWizard, SCT::SkillBrave, SCT::SkillManager, SCT::SkillQueen})
        if (LvCheck(s) > 0) ++owned;
    size_t filled = 0;
    while (filled < result.size() && !pool.empty()) {
        // The result is used directly as an index, so the upper bound has to be exclusive.
        int pos = KUtil::GetRandom(0, static_cast<int>(pool.size()));
        auto entry = static_cast<size_t>(pool[static_cast<size_t>(pos)]);
        pool.erase(pool.begin() + pos);
        if (cLvs[entry] >= cLvMaxs[entry]) continue;
        // With four party skills owned, only those can still be raised.
        if (owned >= 4 && IsPartySkill(cSkillNo[entry]) && LvCheck(cSkillNo[entry]) <= 0) continue;
        result[filled++] = &cLvupList[entry];
    }
    return result;
}

// Clamps the level to 0-MAX_LV, so higher levels need the same experience as the last one. A zero
// entry becomes 1, which also covers a table that could not be read.
uint32_t ChaLvupData::GetCheckEXP(int currentLv) {
    int lv = currentLv < 0 ? 0 : (currentLv > MAX_LV ? MAX_LV : currentLv);
    uint32_t exp = expTable[static_cast<size_t>(lv)];
    return exp == 0 ? 1 : exp;
}

bool ChaLvupData::isSpawn(CID cid) { return IsAddMonster(cid) && LvCheck(UpSkillOf(cid)) > 0; }

int ChaLvupData::MargeLv(CID cid) {
    if (IsStartMonster(cid)) {
        int lv = LvCheck(UpSkillOf(cid));
        // Skill levels 0, 1 and 2 give the merge limits 1, 2 and 3.
        return lv > 1 ? 3 : (lv == 1 ? 2 : 1);
    }
    if (IsAddMonster(cid)) {
        int lv = LvCheck(UpSkillOf(cid));
        // One level later than for start monsters, because level 1 is what makes the monster
        // appear (see isSpawn): levels 1, 2 and 3 give 1, 2 and 3.
        return lv >= 3 ? 3 : (lv == 2 ? 2 : 1);
    }
    return 1;
}

bool ChaLvupData::MargeCheck(CID cid, int margeLv, bool isSetPotion) {
    // A potion swaps the skill's limit for the general one. Without it, a Slime at merge level 1
    // and skill level 0 fails, as 1 < 1 is false.
    if (isSetPotion) return margeLv < Constants::MARGE_MAX;
    return margeLv < MargeLv(cid);
}

bool ChaLvupData::isMargeMaxCheck(CID cid, int margeLv) { return margeLv >= MargeLv(cid); }

int ChaLvupData::MonsterStatusUpSkillLv(CID cid) {
    // Zero or less means that no status bonus has been reached yet, which is how
    // isMonsterStatusUpLv reads it.
    if (IsStartMonster(cid)) return LvCheck(UpSkillOf(cid)) - monsterStatusUpLvToStartMonster;
    if (IsAddMonster(cid)) return LvCheck(UpSkillOf(cid)) - monsterStatusUpLvToAddMonster;
    return -3;
}

bool ChaLvupData::isMonsterStatusUpLv(CID cid) { return MonsterStatusUpSkillLv(cid) > 0; }

int ChaLvupData::AllMonsterAtkUpSkillLv() { return LvCheck(SCT::MonsterAtk); }
int ChaLvupData::AllMonsterHPUpSkillLv() { return LvCheck(SCT::MonsterHp); }

// Each level adds 0.3, so level 2 gives 1.6.
float ChaLvupData::GameSpeedUp() { return 1.0f + 0.3f * static_cast<float>(gameSpeedUpLv); }

bool ChaLvupData::isFighterLifeLong() { return isCLvMax(SCT::SkillFighter); }

int ChaLvupData::GetSummonSkillLv(Constants::SkillType sType) {
    using ST = Constants::SkillType;
    switch (sType) {
        case ST::Brave: return LvCheck(SCT::SkillBrave);
        case ST::Wizard: return LvCheck(SCT::SkillWizard);
        case ST::Healer: return LvCheck(SCT::SkillHealer);
        case ST::Fighter: return LvCheck(SCT::SkillFighter);
        case ST::Manager: return LvCheck(SCT::SkillManager);
        case ST::Queen: return LvCheck(SCT::SkillQueen);
        // A type without a skill here counts as level 1, not 0.
        default: return 1;
    }
}

// The pointer is valid until cLvupList is cleared; the two skills kept outside that list give
// nullptr.
const CLvup* ChaLvupData::selectSkill(SCT skillType) {
    for (const CLvup& row : cLvupList)
        if (row.SkillNo == skillType) return &row;
    return nullptr;
}

void ChaLvupData::ResetForTests() {
    MakeEmpty();
    // MakeEmpty leaves this field alone, so a plain Load keeps the last raised skill.
    prevLvupSkillType = SCT::None;
}

void ChaLvupData::MakeEmpty() {
    cLvupList.clear();
    cLvs.clear();
    cLvMaxs.clear();
    cSkillNo.clear();
    cLvRandomNo.clear();
    anotherSkillPotHPHeal = CLvup{};
    anotherSkillSummonSpdUp = CLvup{};
    gameSpeedUpLv = 0;
    expTable.fill(0);
}
