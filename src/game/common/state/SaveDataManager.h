/*
 * Keeps one in-memory copy of the player's progress, money, party, options and challenge results,
 * and names the key under which each value is stored. SaveDataInitialize has to run before the
 * rest, because until then the lists are empty and the scalars hold only their initial values. The
 * inline getters return a field as it stands in memory, without touching the file. The fields are
 * static inline, so all code that includes the header shares one copy and no object is needed.
 * They are also public, and a direct assignment changes memory without writing the key.
 */
#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/common/state/Constants.h"
#include "game/common/state/TutorialManager.h"

// The game's whole persistent state, in static fields. SaveDataInitialize loads every key once
// at start-up; from then on every operation that changes a value writes that key at once.
class SaveDataManager {
public:
    using DateTime = std::chrono::system_clock::time_point;

    // ----- keys, in load order -----
    static constexpr const char* keyTutorialFlgs = "TutorialFlgs";
    static constexpr const char* keyClearStage = "ClearStage";
    static constexpr const char* keyCookingCnt = "CookingCnt";
    // The stored name differs from the constant's, as it does for keyBraveSkillData and
    // keyIsVibrate. The string is what finds the value in an existing save, so a corrected
    // spelling would make the key count as missing and bring back its default.
    static constexpr const char* keyRecipeData = "LecipeIsGet";
    static constexpr const char* keyMonstersBaseUp = "MonstersBaseUp";
    static constexpr const char* keyCurrentMoney = "CurrentMoney";
    static constexpr const char* keyHPUpCnt = "HPUpCnt";
    static constexpr const char* keyFoodRespawnTimeCut = "FoodRespawnTimeCut";
    static constexpr const char* keyIdleGetMPUp = "IdleGetMPUp";
    static constexpr const char* keyPrevPlayStage = "PrevPlayStage";
    static constexpr const char* keyBraveSkillData = "BraveSkill";
    static constexpr const char* keyLastIdleGetTime = "LastIdleGetTime";
    static constexpr const char* keyIdleGetArea = "IdleGetArea";
    static constexpr const char* keyIdleGetStage = "IdleGetStage";
    static constexpr const char* keyIsStorySkip = "IsStorySkip";
    static constexpr const char* keyStoryChecked = "StoryChecked";
    static constexpr const char* keyBgmVolume = "bgmVolume";
    static constexpr const char* keySeVolume = "seVolume";
    static constexpr const char* keyPazzlePos = "pazzlePos";
    static constexpr const char* keyIsVibrate = "isCanVibrate";
    static constexpr const char* keyIsAuto = "isAuto";
    static constexpr const char* keyCharacterDataCnt = "CharacterDataCnt";
    static constexpr const char* keyCharacterisChecks = "characterisChecks";
    static constexpr const char* keyFightTOLVEXCnt = "fightTOLVEXCnt";
    static constexpr const char* keyReviewCheck = "reviewCheck";
    static constexpr const char* keyisAutoCharacterFollow = "isAutoCharacterFollow";
    static constexpr const char* keyisNewShopList = "isNewShopList";
    static constexpr const char* keyChallengeSkill = "ChallengeSkill";
    static constexpr const char* keyChallengeMoney = "ChallengeMoney";
    static constexpr const char* keyChallengeClearStage = "ChallengeClearStage";

    // TutorialNo values index the flags, so 99 entries cover the numbers 0 to 98; the highest in
    // use is ChallengeOpen, 17. Renumbering a page would make it read another page's saved flag.
    static constexpr size_t TUTORIAL_FLG_LENGTH = 99;
    // Raising a length keeps older saves usable: a stored list of 255 entries would be padded from
    // the default up to the new length at the next load.
    static constexpr size_t CHARACTER_CNT_LENGTH = 255;
    static constexpr size_t CHALLENGE_ARRAY_LENGTH = 200;
    // Twice this amount, 1999999998, still fits in uint32_t, whose limit is 4294967295, so the sum
    // of two capped amounts cannot wrap.
    static constexpr uint32_t MONEY_MAX = 999999999;
    // This cap is far above the uint32_t limit, so challenge money needs int64_t in its field, its
    // parameters and any local that holds it.
    static constexpr int64_t CHALLENGE_MONEY_MAX = 999999999999LL;

    // ----- saved values -----
    static inline std::vector<uint8_t> tutorialFlgs;
    // Each outer entry is a list of its own and the lengths may differ, so an inner index has to
    // be checked against the row it reads.
    static inline std::vector<std::vector<uint16_t>> clearStage;
    static inline std::vector<int16_t> cookingCnt;
    static inline std::vector<uint8_t> lecipeData;
    static inline std::vector<uint8_t> monstersBaseUp;
    static inline uint32_t currentMoney = 0;
    static inline uint32_t hpUpCnt = 0;
    static inline uint32_t foodRespawnTimeCut = 0;
    static inline uint32_t idleGetMPUp = 0;
    static inline uint8_t prevPlayStage = 0;
    // The saved party. On a desktop the four party skills are added in memory only, in
    // braveSkillOverlay, so the file always keeps the party that really joined.
    static inline std::vector<uint8_t> braveSkillData;
    // A skill found here but not in braveSkillData was never saved as joined. Code that asks who
    // is in the party has to consider both lists, while code that writes the key must use
    // braveSkillData alone.
    static inline std::vector<uint8_t> braveSkillOverlay;
    // The initial value is the clock's epoch, so an elapsed time worked out before loading would
    // span decades. A wall clock is needed because the moment must keep its meaning after a
    // restart; it can jump when the device's time is changed.
    static inline DateTime lastIdleGetTime{};
    static inline uint8_t idleGetArea = 0;
    static inline uint8_t idleGetStage = 0;
    static inline bool isStorySkip = false;
    // Holds plain bytes, although the story methods take and return Constants::StoryFlg, so values
    // cross between enum and byte at that boundary.
    static inline std::vector<std::vector<uint8_t>> storyChecked;
    static inline float bgmVolume = 1.0f;
    static inline float seVolume = 1.0f;
    static inline uint8_t pazzlePos = 0;
    // The one switch here that starts as true, so vibration counts as on until the load.
    static inline bool isVibrate = true;
    static inline bool isAuto = false;
    static inline std::vector<uint16_t> characterDataCnt;
    // std::vector<bool> packs its entries, so operator[] gives a proxy that cannot bind to a bool
    // reference; copy an entry into a plain bool before keeping it.
    static inline std::vector<bool> characterisChecks;
    static inline uint8_t fightTOLVEXCnt = 0;
    static inline bool reviewCheck = false;
    static inline bool isAutoCharacterFollow = false;
    static inline bool isNewShopList = false;
    static inline std::vector<uint8_t> challengeSkill;
    // Has the same type as the prices from CShop::GetCost, so balance and price compare without a
    // narrowing conversion.
    static inline int64_t challengeMoney = 0;
    static inline std::vector<uint8_t> challengeClearStage;

    // Loads every key in order; a missing or unreadable key gets its default, which is written
    // back; a list shorter than its length is padded from the default and written back.
    static void SaveDataInitialize();

    // ----- progress and tutorials -----
    static void SetTutorialEnd(TutorialManager::TutorialNo tNo);
    static bool isTutorialEnd(TutorialManager::TutorialNo tNo);
    static bool isTutorialNotClear(TutorialManager::TutorialNo tNo);
    // Area and stage are both uint8_t, so swapped arguments compile silently; keep the order area,
    // then stage.
    static void SaveToClearStage(uint8_t area, uint8_t stage, Constants::ClearStat clearScore);
    static Constants::ClearStat LoadToClearStage(uint8_t area, uint8_t stage);
    static std::pair<uint8_t, uint8_t> GetMaxClearAreaAndStage();
    static uint8_t LoadToMaxArea();
    static void SaveToPrevArea(uint8_t areaNo);
    static uint8_t LoadToPrevArea();
    static void SaveToStoryCheck(uint8_t areaNo, uint8_t storyNo, Constants::StoryFlg flg);
    static Constants::StoryFlg LoadToStoryCheck(uint8_t areaNo, uint8_t storyNo);
    static bool isLoockedStory(uint8_t areaNo, uint8_t storyNo);

    // ----- monsters and power-ups -----
    static uint8_t MargeLv(Constants::CharacterID cid);
    static uint8_t BaseUpLv(Constants::CharacterID cid);
    static bool isUnlockMonster(Constants::CharacterID cid);
    static bool isGolemSpawnCheck();
    static bool isWitchSpawnCheck();
    static bool isDragonSpawnCheck();
    static bool isCanMargeMonster();
    // ChaLvupData has a method of the same name and arguments that answers from the current
    // challenge skill levels, so callers must pick the class that fits the mode.
    static bool MargeCheck(Constants::CharacterID cid, int margeLv, bool isSetPotion);
    static bool isMargeMaxCheck(Constants::CharacterID cid, int margeLv);
    static void SaveOpenLecipe(Constants::CharacterID cid);
    static void LvupToPowerup(Constants::PowerupType pt, uint32_t nextLv);
    static Constants::CharacterID PowerupTypeToCharacterID(Constants::PowerupType pt);
    static void SaveToMonsterMerge(Constants::CharacterID cid, uint8_t setLV);
    static uint32_t HPUpLv() { return hpUpCnt; }
    static uint32_t RespawnTimeCutLv() { return foodRespawnTimeCut; }
    static uint32_t IdleGetMPUp() { return idleGetMPUp; }
    static void IdleSetMPUp(uint32_t value);

    // ----- money -----
    static uint32_t CurrentMoney() { return currentMoney; }
    // The amount is unsigned: passing -1 would arrive as 4294967295, so spending has to go through
    // UseMagicPower.
    static void GotMagicPower(uint32_t gotMP);
    static void UseMagicPower(uint32_t useMP);
    static int64_t CurrentChallengeMoney() { return challengeMoney; }
    // Challenge money is a balance apart from currentMoney, with its own key and cap.
    static void GotChallengeMoney(int64_t gotChallengeMoney);
    static void UseChallengeMoney(int64_t useChallengeMoney);
    static bool isCanBuyChallenge(int64_t checkChallengeMoney);

    // ----- party -----
    static void SaveJoinBraveParty(Constants::SkillType st);
    static bool isJoinBraveParty(Constants::SkillType st);
    static bool isCanSkill();

    // ----- idle period -----
    static void SaveToLastIdleTime(DateTime time);
    static void SaveToIdleArea(uint8_t idleArea);
    static void SaveToIdleStage(uint8_t idleStage);
    // Returned by value, so a caller can read the old moment first, store the new one with
    // SaveToLastIdleTime and still work out the time between them.
    static DateTime LoadToLastIdleTime() { return lastIdleGetTime; }
    static uint8_t LoadToIdleArea() { return idleGetArea; }
    static uint8_t LoadToIdleStage() { return idleGetStage; }

    // ----- options -----
    static void SaveBGMVolume(float volume);
    static float LoadBGMVolume() { return bgmVolume; }
    static void SaveSEVolume(float volume);
    static float LoadSEVolume() { return seVolume; }
    static void SaveToPazzlePos(uint8_t pos);
    static uint8_t LoadToPazzlePos() { return pazzlePos; }
    static void SaveToIsStorySkip(bool isSkip);
    static bool LoadToIsStorySkip() { return isStorySkip; }
    static void SaveToisVibrate(bool value);
    static bool LoadToisVibrate() { return isVibrate; }
    static void ChangeisAutoCharacterFollow(bool setisAutoCharacterFollow);
    static bool GetisAutoCharacterFollow() { return isAutoCharacterFollow; }
    static void SetisNewShopList(bool value);
    static bool GetisNewShopList() { return isNewShopList; }
    static void SaveToisAuto(bool value);
    static bool LoadToisAuto() { return isAuto; }
    static void ReviewEnd();
    static bool isReviewEnd() { return reviewCheck; }
    static void InterStitialADCounter();
    static void InterStitialADCounterReset();
    static bool InterStitialADCheck();

    // ----- data book -----
    static int GetCharacterCntID(Constants::CharacterID cid, int rank);
    static void SaveCharacterCntUp(Constants::CharacterID cID, int rank);
    static uint16_t LoadCharacterCnt(Constants::CharacterID cID, int rank);
    static bool isNoLookCheck(Constants::CharacterID cID, int rank);
    static void SetLookedCharacter(Constants::CharacterID cID, int rank);
    static bool isNoLookAllCheck();

    // ----- challenge -----
    static void SaveChallengeClear(Constants::ChallengeMode cMode);
    static uint8_t LoadChallengeClearCnt(Constants::ChallengeMode cMode);
    static bool isChallengeCleared(Constants::ChallengeMode cMode);
    // A uint8_t level is wide enough for the shop, whose price columns stop at CShop::MAX_LV, 30.
    static void LvupToChallengeSkill(Constants::ShopChallengeType skillNo, uint8_t nextLv);
    static void LvdownToChallengeSkill(Constants::ShopChallengeType skillNo, uint8_t nextLv);
    static uint8_t LoadToChallengeSkill(Constants::ShopChallengeType skillNo);

    // Every field back to its state before loading (empty lists). The save file keeps its own
    // reset, so a test can start the process again over the same file.
    static void ResetForTests();
};
