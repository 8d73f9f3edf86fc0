#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/common/tables/CLvup.h"
#include "game/common/state/Constants.h"

// The level-up skills of a challenge battle ("CLvup"), the experience per level ("CExp"), and
// the levels reached in the running battle, from which merge caps, summon levels and
// multipliers follow.
class ChaLvupData {
public:
    using SCT = Constants::SkillChallengeType;

    static constexpr int MAX_LV = 120;
    static constexpr int monsterStatusUpLvToStartMonster = 2;
    static constexpr int monsterStatusUpLvToAddMonster = 3;

    static inline std::vector<CLvup> cLvupList;
    static inline std::vector<int> cLvs;
    static inline std::vector<int> cLvMaxs;
    static inline std::vector<SCT> cSkillNo;
    static inline std::vector<int> cLvRandomNo;
    static inline CLvup anotherSkillPotHPHeal;
    static inline CLvup anotherSkillSummonSpdUp;
    static inline int gameSpeedUpLv = 0;
    static inline std::array<uint32_t, MAX_LV + 1> expTable{};
    static inline SCT prevLvupSkillType = SCT::None;

    // The start-up hook: reads "CLvup", then "CExp".
    static void Load();

    // Position of the skill's entry, -1 when the table has none.
    static int selectSkillNo(SCT skillType);
    // A skill the table does not have reads as level 0 with highest level 0, never maxed.
    static int LvCheck(SCT skillType);
    static int CLvMax(SCT skillType);
    static bool isCLvMax(SCT skillType);
    static void LvInitialize();
    static int LvUp(SCT skillType);
    // Three card slots of one level-up offer; null slots stay empty.
    static std::array<const CLvup*, 3> RandomSkillGet();
    // Experience needed at a level; never 0, so callers can divide by it.
    static uint32_t GetCheckEXP(int currentLv);

    static bool isSpawn(Constants::CharacterID cid);
    static int MargeLv(Constants::CharacterID cid);
    static bool MargeCheck(Constants::CharacterID cid, int margeLv, bool isSetPotion);
    static bool isMargeMaxCheck(Constants::CharacterID cid, int margeLv);
    static int MonsterStatusUpSkillLv(Constants::CharacterID cid);
    static bool isMonsterStatusUpLv(Constants::CharacterID cid);
    static int AllMonsterAtkUpSkillLv();
    static int AllMonsterHPUpSkillLv();
    static float GameSpeedUp();
    static bool isFighterLifeLong();
    static int GetSummonSkillLv(Constants::SkillType sType);
    static const CLvup& GetAnotherSkillPotHPHeal() { return anotherSkillPotHPHeal; }
    static const CLvup& GetAnotherSkillSummonSpdUp() { return anotherSkillSummonSpdUp; }
    static const CLvup* selectSkill(SCT skillType);

    static void ResetForTests();

private:
    static void MakeEmpty();
};
