/*
 * Maps areas, stages, characters, skills and challenge modes to numbers, names and heights by
 * switch or table, with a fallback value for input that matches nothing. Most of it is stateless.
 * The exceptions read shared state at the moment of the call: the story number of stage 5 depends
 * on a flag in Main, and the random monster pick depends on the battle kind and on what is
 * unlocked, so the same arguments can give different answers later.
 */
#include "game/common/state/Constants.h"

#include "engine/core/Settings.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

using CID = Constants::CharacterID;

// With fps at 30 this is 130 * 30 = 3900 steps. fps has a constant initializer, so it is ready
// before these run; changing it afterwards does not alter the six delays. The 16-bit type holds
// 130 * fps up to an fps of 252.
const int16_t Constants::SKILL_DELAY_TIME_BRAVE = static_cast<int16_t>(130 * Main::fps);
const int16_t Constants::SKILL_DELAY_TIME_WIZARD = static_cast<int16_t>(120 * Main::fps);
const int16_t Constants::SKILL_DELAY_TIME_HEALER = static_cast<int16_t>(60 * Main::fps);
const int16_t Constants::SKILL_DELAY_TIME_FIGHTER = static_cast<int16_t>(60 * Main::fps);
const int16_t Constants::SKILL_DELAY_TIME_MANAGER = static_cast<int16_t>(60 * Main::fps);
const int16_t Constants::SKILL_DELAY_TIME_QUEEN = static_cast<int16_t>(130 * Main::fps);

// Areas count from 1. Area 0 with stage 1 would give 1 - 5 = -4, which the cast turns into 252.
uint8_t Constants::GetStageCnt(uint8_t area, uint8_t stage) {
    return static_cast<uint8_t>(stage + STAGE_PER_AREA * (area - 1));
}

std::string Constants::GetAreaName(int areaNo) {
    switch (areaNo) {
        case 1: return "魔王的迷宫";
        case 2: return "精灵森林";
        case 3: return "杜斯卡沙漠";
        case 4: return "祖克洛冰河";
        case 5: return "奥斯特温峡谷";
        case 6: return "佩佩隆火山";
        case 7: return "格拉诺城塞";
        case 8: return "柯尔塔王国宫殿";
        default: return "";
    }
}

uint8_t Constants::StagenoToStoryno(uint8_t stageNo) {
    switch (stageNo) {
        case 1: return 1;
        case 3: return 2;
        // Stage 5 has two stories, and the flag set by Main::ClearStoryStartSet selects the
        // second, so the flag must be set before this is asked.
        case 5: return Main::isClearStoryStart ? 4 : 3;
        default: return NoStory;
    }
}

// Each area and stage pair appears at most once in the table, so the row order does not matter.
// Stage 3 of area 4 gives Dragon; area 5 has no row and gives None.
Constants::CharacterID Constants::GetItemTypeID(int areaNo, int stageNo) {
    struct Reward {
        int area, stage;
        CID id;
    };
    static constexpr Reward kRewards[] = {
        {1, 5, CID::Golem}, {2, 5, CID::Fighter}, {3, 1, CID::Witch}, {3, 5, CID::Healer},
        {4, 3, CID::Dragon}, {4, 5, CID::Wizard}, {6, 5, CID::Brave},
    };
    for (const Reward& r : kRewards)
        if (r.area == areaNo && r.stage == stageNo) return r.id;
    return CID::None;
}

// Brave has no case of its own and takes the default, slot 1. The slots index the party list of
// the save data.
int Constants::GetBravePartyArrayIndex(SkillType st) {
    switch (st) {
        case SkillType::Wizard: return 2;
        case SkillType::Healer: return 3;
        case SkillType::Fighter: return 4;
        case SkillType::Manager: return 5;
        case SkillType::Queen: return 6;
        default: return 1;
    }
}

// Packs the gapped enum values into slots 1 to 8 for the list of clear counts: OneMugen is 15 but
// has slot 4, TwoFiveMin is 17 but has slot 5.
int Constants::GetChallengeModeToNo(ChallengeMode cMode) {
    switch (cMode) {
        case ChallengeMode::OneFiveMin: return 1;
        case ChallengeMode::OneSevenMin: return 2;
        case ChallengeMode::OneTenMin: return 3;
        case ChallengeMode::OneMugen: return 4;
        case ChallengeMode::TwoFiveMin: return 5;
        case ChallengeMode::TwoSevenMin: return 6;
        case ChallengeMode::TwoTenMin: return 7;
        case ChallengeMode::TwoMugen: return 8;
    }
    return 0;
}

int Constants::GetIdleTypeToMinutes() { return 60; }

int Constants::GetIdleTypeToSeconds() {
    // A short hour inside the Windows editor, so the idle reward can be tried at once.
    return KUtil::isWindowsEditor() ? 5 : 3600;
}

// A height offset added to the field height of a point. Characters without a case, such as Slime,
// get 0 and stand at the plain field height.
float Constants::GetCharacterCorrectY(CharacterID cid) {
    switch (cid) {
        case CID::Golem: return 0.30f;
        case CID::Witch:
        case CID::Brave:
        case CID::Manager1:
        case CID::QUEEN:
        case CID::OtherObjChair: return 0.55f;
        case CID::Dragon: return 0.59f;
        case CID::Knight: return -0.03f;
        case CID::Warrior: return 0.27f;
        case CID::Archer: return -0.04f;
        case CID::Shield:
        case CID::Gigant:
        case CID::Lancer:
        case CID::Healer:
        case CID::HealEffect: return 0.53f;
        case CID::Rider: return 0.51f;
        case CID::Chemist: return 0.52f;
        case CID::Wizard:
        case CID::Fighter:
        case CID::Elf: return 0.54f;
        case CID::Manager2: return 1.18f;
        case CID::Arrow: return -0.56f;
        case CID::OtherObjBasket1:
        case CID::OtherObjBasket2: return -0.08f;
        case CID::OtherObjCartWait: return 0.23f;
        case CID::OtherObjFood1:
        case CID::OtherObjFood2:
        case CID::OtherObjTable1: return -0.42f;
        case CID::OtherObjPot: return 0.08f;
        case CID::OtherObjStep: return -0.95f;
        case CID::OtherObjTable2Down:
        case CID::OtherObjTable2Wait: return -0.18f;
        case CID::Sword:
        case CID::SwordTable: return 0.85f;
        default: return 0.0f;
    }
}

// The base falls from 2.9 at point 0 to 2.7 at point 8; a point outside that range gets 2.8, the
// height of point 4. Golem at point 0 stands at 2.9 + 0.30 - 0.1 = 3.1.
float Constants::GetBattleFieldY(CharacterID cid, int point) {
    float base = (point >= 0 && point <= FIELD_POINT_MAX) ? 2.9f - 0.025f * static_cast<float>(point) : 2.8f;
    return base + GetCharacterCorrectY(cid) + battlePosYCorrect;
}

// Here the base rises with the point, from 2.4 to 3.2, and the battle correction is not applied.
// The fallback again equals point 4.
float Constants::GetStoryFieldY(CharacterID cid, int point) {
    float base = (point >= 0 && point <= FIELD_POINT_MAX) ? 2.4f + 0.1f * static_cast<float>(point) : 2.8f;
    return base + GetCharacterCorrectY(cid);
}

int Constants::GetChallengeLength() { return 6; }

// The list starts with three monsters that are always available and grows in a fixed order. With
// Golem and Dragon unlocked but not Witch, it has five entries and Dragon sits at index 4, so in a
// normal battle it gets the last weight of random3, which is 2.
Constants::CharacterID Constants::RandomPlayerCharacterID() {
    std::vector<CID> list{CID::Slime, CID::Skelton, CID::Kinoko};
    const bool normal = Main::isNormalBattle();
    for (CID extra : {CID::Golem, CID::Witch, CID::Dragon}) {
        bool unlocked = false;
        if (normal) {
            unlocked = extra == CID::Golem   ? SaveDataManager::isGolemSpawnCheck()
                       : extra == CID::Witch ? SaveDataManager::isWitchSpawnCheck()
                                             : SaveDataManager::isDragonSpawnCheck();
        } else {
            unlocked = ChaLvupData::isSpawn(extra);
        }
        if (unlocked) list.push_back(extra);
    }
    const std::vector<uint8_t>* weights = nullptr;
    // The weight list must be as long as the monster list. The length runs from 3 to 6, so the
    // default case means 6.
    switch (list.size()) {
        case 3: weights = normal ? &random1 : &randomC1; break;
        case 4: weights = normal ? &random2 : &randomC2; break;
        case 5: weights = normal ? &random3 : &randomC3; break;
        default: weights = normal ? &random4 : &randomC4; break;
    }
    uint8_t index = KUtil::ArrayGetRandom(*weights);
    // An index beyond the list falls back to Slime, the first entry.
    return index < list.size() ? list[index] : list.front();
}
