/*
 * Holds the player's progress and options in static fields and mirrors them in the save file.
 * SaveDataInitialize must run first: it fills the fields through LoadKey, repairing what is
 * missing, unreadable, too short or too high. After that, readers look at memory alone, and a
 * setter typically changes its field and then writes the value under its key. Before loading, the
 * lists are empty. A reader given an index outside its list answers with a neutral value such as
 * 0, None or false, while a list setter logs an error and changes nothing.
 */
#include "game/common/state/SaveDataManager.h"

#include <optional>
#include <type_traits>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/state/Main.h"
#include "game/common/tables/CShop.h"
#include "game/common/tables/CostList.h"
#include "game/common/util/KUtil.h"
#include "platform/save/SaveFile.h"

using CID = Constants::CharacterID;
using platform::SaveFile;

namespace {

// Decides at compile time whether a value is handled entry by entry or as a single value. Pad and
// Cap apply it again to the entries, which is how they descend into nested lists.
template <typename T>
struct IsVector : std::false_type {};
template <typename T>
struct IsVector<std::vector<T>> : std::true_type {};

// Takes the entire value of a key, so changing one entry of a list saves the full list again.
template <typename T>
void Write(const char* key, const T& value) {
    SaveFile::Save(key, value);
}

// Fills entries missing at the end of `v` (and of its inner lists) from `def`; true when
// anything was added.
template <typename T>
bool Pad(std::vector<T>& v, const std::vector<T>& def) {
    bool changed = false;
    if constexpr (IsVector<T>::value) {
        // The call to Pad stands before the || on purpose. With the operands swapped, the first
        // padded inner list would make the test short-circuit and leave the later ones short.
        for (size_t i = 0; i < v.size() && i < def.size(); ++i) changed = Pad(v[i], def[i]) || changed;
    }
    if (v.size() < def.size()) {
        // Entries already present are kept, and just the tail comes from the default: a list of 3
        // against a default of 5 receives def[3] and def[4]. A list longer than its default is not
        // cut.
        v.insert(v.end(), def.begin() + static_cast<std::ptrdiff_t>(v.size()), def.end());
        changed = true;
    }
    return changed;
}

// A key that is missing, or that cannot be read as its type, takes the default, which is
// written back; in a list only the entries that cannot be read take theirs. A list shorter
// than its fixed length is padded and written back. Before a default replaces anything that
// was in the file, the file as it was is kept aside.
// Lowers every number of `v` above `cap` to `cap`; the count of numbers lowered.
template <typename T, typename C>
size_t Cap(T& v, C cap) {
    // With a cap of 3, the list {1, 5, 3, 9} becomes {1, 3, 3, 3} and the result is 2.
    if constexpr (IsVector<T>::value) {
        size_t n = 0;
        for (auto& e : v) n += Cap(e, cap);
        return n;
    } else {
        // The cap is converted to the type of the number, so it has to fit that type.
        if (v <= static_cast<T>(cap)) return 0;
        v = static_cast<T>(cap);
        return 1;
    }
}

// Stands for "no upper limit" as the last template argument of LoadKey.
struct NoCap {};

// Repairs run in a fixed order: unreadable entries, then missing ones, then values above the cap,
// with one write at the end if anything changed. A stored recipe list {0, 1, 5} is padded to its
// 41 entries, its 5 is lowered to 3, and the result is written once.
template <typename T, typename C = NoCap>
void LoadKey(const char* key, T& field, T def, C cap = {}) {
    std::optional<T> stored;
    size_t replaced = 0;
    // A list is read entry by entry, and `replaced` receives the number of entries that took their
    // default. A single value is either read in full or not at all.
    if constexpr (IsVector<T>::value) stored = SaveFile::LoadEach(key, def, replaced);
    else stored = SaveFile::Load<T>(key);
    if (!stored) {
        // Must come before the write below, which replaces the unreadable value. A key that is
        // simply absent has nothing worth keeping.
        if (SaveFile::KeyExists(key)) SaveFile::KeepOriginal(std::string("\"") + key + "\" takes its default");
        field = std::move(def);
        Write(key, field);
        return;
    }
    field = std::move(*stored);
    bool changed = false;
    if (replaced > 0) {
        SaveFile::KeepOriginal(std::string("entries of \"") + key + "\" take their defaults");
        changed = true;
    }
    if constexpr (IsVector<T>::value) {
        // Padding by itself keeps no copy of the file, because it adds entries without replacing
        // any.
        if (Pad(field, def)) {
            engine::Log::Warning(std::string("SaveDataManager: \"") + key +
                                 "\" was shorter than its length; the missing entries take their defaults");
            changed = true;
        }
    }
    // Without a cap this block is not compiled, so types with no meaningful upper limit can use
    // the same function.
    if constexpr (!std::is_same_v<C, NoCap>) {
        if (Cap(field, cap) > 0) {
            std::string why = std::string("\"") + key + "\" held values above " + std::to_string(cap) +
                              ", which are read as " + std::to_string(cap);
            engine::Log::Warning("SaveDataManager: " + why);
            SaveFile::KeepOriginal(why);
            changed = true;
        }
    }
    // A value that needed no repair is not written back.
    if (changed) Write(key, field);
}

// The index is signed and wide so that a negative one arrives unchanged and fails here. An empty
// list fails for every index, which is the state before loading.
template <typename V>
bool Has(const V& v, long long i) {
    return i >= 0 && static_cast<unsigned long long>(i) < v.size();
}

void ReportIndex(const char* key, long long i) {
    engine::Log::Error(std::string("SaveDataManager: index ") + std::to_string(i) + " is outside \"" + key + "\"");
}

// Used by the setters, where a bad index means a lost change and is worth an error. Readers use
// the silent Has.
template <typename V>
bool Check(const V& v, long long i, const char* key) {
    if (Has(v, i)) return true;
    ReportIndex(key, i);
    return false;
}

template <typename T>
bool Check2(const std::vector<std::vector<T>>& v, long long a, long long b, const char* key) {
    // The outer index is tested first, since the inner list can be reached only through a valid
    // one. Each inner list is tested against its own length.
    if (Has(v, a) && Has(v[static_cast<size_t>(a)], b)) return true;
    engine::Log::Error(std::string("SaveDataManager: index [") + std::to_string(a) + "][" + std::to_string(b) +
                       "] is outside \"" + key + "\"");
    return false;
}

int Id(CID cid) { return static_cast<int>(cid); }

// Relies on Slime to Dragon being consecutive, 1 to 6. Potion, 17, is not a monster here.
bool IsMonster(CID cid) { return Id(cid) >= Id(CID::Slime) && Id(cid) <= Id(CID::Dragon); }

}  // namespace

void SaveDataManager::SaveDataInitialize() {
    // 41 entries, so that numbers counted from 1 reach 40 without an offset; entry 0 is spare.
    constexpr size_t perStage = Constants::STAGE_MAX + 1;
    LoadKey(keyTutorialFlgs, tutorialFlgs, std::vector<uint8_t>(TUTORIAL_FLG_LENGTH, 0));
    // Indexed by area, then stage. The 6 inner entries cover stages 1 to 5 plus the spare 0.
    LoadKey(keyClearStage, clearStage, std::vector<std::vector<uint16_t>>(perStage, std::vector<uint16_t>(6, 0)));
    LoadKey(keyCookingCnt, cookingCnt, std::vector<int16_t>(Constants::RECIPE_MAX + 1, 0));
    std::vector<uint8_t> recipes(perStage, 0);
    // Positions are character ids and values are merge levels. These three start at level 1; the 0
    // left for Golem, Witch and Dragon means locked.
    recipes[Id(CID::Slime)] = recipes[Id(CID::Skelton)] = recipes[Id(CID::Kinoko)] = 1;
    // Levels are capped by their tables (a level beyond would multiply strength without bound)
    // and money by its cap (a gain would otherwise lower it to the cap).
    LoadKey(keyRecipeData, lecipeData, recipes, Constants::MARGE_MAX);
    LoadKey(keyMonstersBaseUp, monstersBaseUp, std::vector<uint8_t>(perStage, 0), CostList::MAX_LV);
    LoadKey(keyCurrentMoney, currentMoney, 0u, MONEY_MAX);
    LoadKey(keyHPUpCnt, hpUpCnt, 0u, CostList::MAX_LV);
    LoadKey(keyFoodRespawnTimeCut, foodRespawnTimeCut, 0u, CostList::MAX_LV);
    // The type is deduced from the field and the default together, so both must match exactly.
    // That is why the defaults are spelled 0u, uint8_t{0} or int64_t{0}; a plain 0 would not
    // compile for these fields.
    LoadKey(keyIdleGetMPUp, idleGetMPUp, 0u);
    // Loaded by hand so that the default goes through SaveToPrevArea. A stored area outside 1 to 8
    // is kept here and corrected when LoadToPrevArea reads it.
    if (auto stored = SaveFile::Load<uint8_t>(keyPrevPlayStage)) {
        prevPlayStage = *stored;
    } else {
        if (SaveFile::KeyExists(keyPrevPlayStage)) SaveFile::KeepOriginal("\"PrevPlayStage\" takes its default");
        SaveToPrevArea(1);
    }
    LoadKey(keyBraveSkillData, braveSkillData, std::vector<uint8_t>(Constants::SKILL_TYPE_MAX + 1, 0));
    // With no stored time the idle period starts now, so a new player does not begin with a long
    // stretch of idle time already behind them.
    LoadKey(keyLastIdleGetTime, lastIdleGetTime, engine::Time::Now());
    LoadKey(keyIdleGetArea, idleGetArea, uint8_t{0});
    LoadKey(keyIdleGetStage, idleGetStage, uint8_t{0});
    LoadKey(keyIsStorySkip, isStorySkip, false);
    LoadKey(keyStoryChecked, storyChecked, std::vector<std::vector<uint8_t>>(perStage, std::vector<uint8_t>(6, 0)));
    LoadKey(keyBgmVolume, bgmVolume, 1.0f);
    LoadKey(keySeVolume, seVolume, 1.0f);
    LoadKey(keyPazzlePos, pazzlePos, uint8_t{0});
    LoadKey(keyIsVibrate, isVibrate, true);
    LoadKey(keyIsAuto, isAuto, false);
    std::vector<uint16_t> counts(CHARACTER_CNT_LENGTH, 0);
    // Slot 0 collects the characters that have no slot of their own. Since its count never starts
    // at 0 here, SaveCharacterCntUp does not flag it as new.
    counts[0] = 1;
    LoadKey(keyCharacterDataCnt, characterDataCnt, counts);
    LoadKey(keyCharacterisChecks, characterisChecks, std::vector<bool>(CHARACTER_CNT_LENGTH, false));
    LoadKey(keyFightTOLVEXCnt, fightTOLVEXCnt, uint8_t{0});
    LoadKey(keyReviewCheck, reviewCheck, false);
    LoadKey(keyisAutoCharacterFollow, isAutoCharacterFollow, false);
    LoadKey(keyisNewShopList, isNewShopList, false);
    LoadKey(keyChallengeSkill, challengeSkill, std::vector<uint8_t>(CHALLENGE_ARRAY_LENGTH, 0), CShop::MAX_LV);
    LoadKey(keyChallengeMoney, challengeMoney, int64_t{0}, CHALLENGE_MONEY_MAX);
    LoadKey(keyChallengeClearStage, challengeClearStage, std::vector<uint8_t>(CHALLENGE_ARRAY_LENGTH, 0));

    // On a desktop the four party skills are there from the start, in memory only.
    braveSkillOverlay.assign(braveSkillData.size(), 0);
    // The overlay is separate from braveSkillData because SaveJoinBraveParty writes that list
    // whole and would otherwise store these four as well. It takes its length from the loaded
    // list, so it must be set up after that load.
    if (KUtil::isPC()) {
        for (auto st : {Constants::SkillType::Fighter, Constants::SkillType::Healer, Constants::SkillType::Wizard,
                        Constants::SkillType::Brave}) {
            int slot = Constants::GetBravePartyArrayIndex(st);
            if (Has(braveSkillOverlay, slot)) braveSkillOverlay[static_cast<size_t>(slot)] = 1;
        }
    }
}

// ----- progress and tutorials -----

void SaveDataManager::SetTutorialEnd(TutorialManager::TutorialNo tNo) {
    auto i = static_cast<size_t>(tNo);
    if (!Check(tutorialFlgs, static_cast<long long>(i), keyTutorialFlgs)) return;
    tutorialFlgs[i] = 1;
    Write(keyTutorialFlgs, tutorialFlgs);
}

// A number outside the list counts as a tutorial that has not ended.
bool SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo tNo) {
    auto i = static_cast<size_t>(tNo);
    return Has(tutorialFlgs, static_cast<long long>(i)) && tutorialFlgs[i] != 0;
}

bool SaveDataManager::isTutorialNotClear(TutorialManager::TutorialNo tNo) { return !isTutorialEnd(tNo); }

void SaveDataManager::SaveToClearStage(uint8_t area, uint8_t stage, Constants::ClearStat clearScore) {
    if (!Check2(clearStage, area, stage, keyClearStage)) return;
    uint16_t& stored = clearStage[area][stage];
    // The state only rises. Clear, 1, replaces None and StageOpend, 2, replaces Clear, but
    // replaying a stage cannot bring it back down, and an equal state saves a write.
    if (stored >= static_cast<uint16_t>(clearScore)) return;
    stored = static_cast<uint16_t>(clearScore);
    Write(keyClearStage, clearStage);
}

Constants::ClearStat SaveDataManager::LoadToClearStage(uint8_t area, uint8_t stage) {
    if (!Has(clearStage, area) || !Has(clearStage[area], stage)) return Constants::ClearStat::None;
    return static_cast<Constants::ClearStat>(clearStage[area][stage]);
}

// Scans upwards and keeps the last stage with a record, ignoring gaps: with 1-1 and 2-3 cleared
// the result is {2, 3}. With nothing cleared it is {1, 1}, the same as when 1-1 is the one clear.
std::pair<uint8_t, uint8_t> SaveDataManager::GetMaxClearAreaAndStage() {
    std::pair<uint8_t, uint8_t> last{1, 1};
    for (uint8_t a = 1; a <= Constants::AREA_MAX; ++a)
        for (uint8_t s = 1; s <= Constants::STAGE_PER_AREA; ++s)
            if (LoadToClearStage(a, s) != Constants::ClearStat::None) last = {a, s};
    return last;
}

// Stops at the first stage without a record, so unlike the scan above a gap counts. Five clears in
// area 1 and none in area 2 give 2, while a missing 1-4 gives 1 whatever was cleared later. With
// all 40 cleared it gives the last area.
uint8_t SaveDataManager::LoadToMaxArea() {
    for (uint8_t a = 1; a <= Constants::AREA_MAX; ++a)
        for (uint8_t s = 1; s <= Constants::STAGE_PER_AREA; ++s)
            if (LoadToClearStage(a, s) == Constants::ClearStat::None) return a;
    return Constants::AREA_MAX;
}

void SaveDataManager::SaveToPrevArea(uint8_t areaNo) {
    prevPlayStage = areaNo;
    Write(keyPrevPlayStage, prevPlayStage);
}

uint8_t SaveDataManager::LoadToPrevArea() {
    // Covers 0, the value before loading, as well as an area number beyond the last one.
    return (prevPlayStage == 0 || prevPlayStage > Constants::AREA_MAX) ? 1 : prevPlayStage;
}

void SaveDataManager::SaveToStoryCheck(uint8_t areaNo, uint8_t storyNo, Constants::StoryFlg flg) {
    if (!Check2(storyChecked, areaNo, storyNo, keyStoryChecked)) return;
    // Stored without comparing, so unlike a clear state this flag can also go back.
    storyChecked[areaNo][storyNo] = static_cast<uint8_t>(flg);
    Write(keyStoryChecked, storyChecked);
}

Constants::StoryFlg SaveDataManager::LoadToStoryCheck(uint8_t areaNo, uint8_t storyNo) {
    if (!Has(storyChecked, areaNo) || !Has(storyChecked[areaNo], storyNo)) return Constants::StoryFlg::NoWatch;
    return static_cast<Constants::StoryFlg>(storyChecked[areaNo][storyNo]);
}

bool SaveDataManager::isLoockedStory(uint8_t areaNo, uint8_t storyNo) {
    // True from Watched, 2, upwards; Watching, 1, does not count.
    return static_cast<uint8_t>(LoadToStoryCheck(areaNo, storyNo)) > 1;
}

// ----- monsters and power-ups -----

uint8_t SaveDataManager::MargeLv(CID cid) { return Has(lecipeData, Id(cid)) ? lecipeData[Id(cid)] : 0; }

// The id is the position, so an id beyond the list, such as Knight with 257 against the default 41
// entries, reads as level 0.
uint8_t SaveDataManager::BaseUpLv(CID cid) { return Has(monstersBaseUp, Id(cid)) ? monstersBaseUp[Id(cid)] : 0; }

bool SaveDataManager::isUnlockMonster(CID cid) { return MargeLv(cid) != 0; }
bool SaveDataManager::isGolemSpawnCheck() { return MargeLv(CID::Golem) != 0; }
bool SaveDataManager::isWitchSpawnCheck() { return MargeLv(CID::Witch) != 0; }
bool SaveDataManager::isDragonSpawnCheck() { return MargeLv(CID::Dragon) != 0; }

// Level 1 is a monster that is unlocked but cannot merge yet, so at least one must be at 2 or
// higher.
bool SaveDataManager::isCanMargeMonster() {
    for (int id = Id(CID::Slime); id <= Id(CID::Dragon); ++id)
        if (MargeLv(static_cast<CID>(id)) > 1) return true;
    return false;
}

// A potion goes by the general limit instead of the monster's own level. With a saved level of 2,
// a monster already at merge level 2 is refused alone (2 < 2) but accepted with a potion (2 < 3).
bool SaveDataManager::MargeCheck(CID cid, int margeLv, bool isSetPotion) {
    if (isSetPotion) return margeLv < Constants::MARGE_MAX;
    return margeLv < MargeLv(cid);
}

// The exact opposite of MargeCheck without a potion. A locked monster has level 0 and so counts as
// being at its maximum.
bool SaveDataManager::isMargeMaxCheck(CID cid, int margeLv) { return margeLv >= MargeLv(cid); }

void SaveDataManager::SaveOpenLecipe(CID cid) {
    if (cid != CID::Golem && cid != CID::Witch && cid != CID::Dragon) return;
    // A recipe that is already open is left alone, since writing 1 would throw away its higher
    // level, and the shop list is then not flagged as new again.
    if (!Check(lecipeData, Id(cid), keyRecipeData) || lecipeData[Id(cid)] != 0) return;
    lecipeData[Id(cid)] = 1;
    Write(keyRecipeData, lecipeData);
    SetisNewShopList(true);
}

// Each run of six starts at its base and follows the monster ids: 19 - 16 + 1 = 4 is Golem, 37 -
// 32 + 1 = 6 is Dragon. Types that concern no monster give None.
Constants::CharacterID SaveDataManager::PowerupTypeToCharacterID(Constants::PowerupType pt) {
    auto v = static_cast<int>(pt);
    if (v >= 16 && v <= 21) return static_cast<CID>(v - 16 + 1);
    if (v >= 32 && v <= 37) return static_cast<CID>(v - 32 + 1);
    return CID::None;
}

// nextLv is the level to store, not an amount to add, and it is neither compared with the old
// level nor capped here. The two monster lists keep it in 8 bits, so callers must stay within 255.
// None matches no branch and changes nothing.
void SaveDataManager::LvupToPowerup(Constants::PowerupType pt, uint32_t nextLv) {
    auto v = static_cast<int>(pt);
    if (pt == Constants::PowerupType::RespawnTimeCut) {
        foodRespawnTimeCut = nextLv;
        Write(keyFoodRespawnTimeCut, foodRespawnTimeCut);
    } else if (pt == Constants::PowerupType::MaouPotHP) {
        hpUpCnt = nextLv;
        Write(keyHPUpCnt, hpUpCnt);
    } else if (v >= 16 && v <= 21) {
        int id = Id(PowerupTypeToCharacterID(pt));
        if (!Check(lecipeData, id, keyRecipeData)) return;
        lecipeData[id] = static_cast<uint8_t>(nextLv);
        Write(keyRecipeData, lecipeData);
    } else if (v >= 32 && v <= 37) {
        int id = Id(PowerupTypeToCharacterID(pt));
        if (!Check(monstersBaseUp, id, keyMonstersBaseUp)) return;
        monstersBaseUp[id] = static_cast<uint8_t>(nextLv);
        Write(keyMonstersBaseUp, monstersBaseUp);
    }
}

void SaveDataManager::SaveToMonsterMerge(CID cid, uint8_t setLV) {
    if (!IsMonster(cid) || !Check(lecipeData, Id(cid), keyRecipeData)) return;
    // Normally a level can only rise: 2 replaces 1, but 1 does not replace 2. During an automatic
    // battle the given level is stored even when it is lower.
    if (setLV > lecipeData[Id(cid)] || Main::isAutoBattle) {
        lecipeData[Id(cid)] = setLV;
        Write(keyRecipeData, lecipeData);
    }
}

void SaveDataManager::IdleSetMPUp(uint32_t value) {
    // Keeps the larger of the two values, so a lower one has no effect.
    if (value > idleGetMPUp) idleGetMPUp = value;
}

// ----- money -----

void SaveDataManager::GotMagicPower(uint32_t gotMP) {
    // Added in 64 bits, so a large gain caps instead of wrapping around.
    uint64_t sum = static_cast<uint64_t>(currentMoney) + gotMP;
    // From MONEY_MAX upwards the balance stays at the cap: a gain of 10 at MONEY_MAX - 5 gives
    // MONEY_MAX. Comparing before the cast matters, because the sum may not fit 32 bits.
    currentMoney = sum > MONEY_MAX - 1 ? MONEY_MAX : static_cast<uint32_t>(sum);
    Write(keyCurrentMoney, currentMoney);
}

void SaveDataManager::UseMagicPower(uint32_t useMP) {
    // Using more than is held leaves 0 instead of wrapping the unsigned number: 30 held and 50
    // used gives 0. The use is not refused, so whether it can be paid has to be decided before the
    // call.
    currentMoney = useMP > currentMoney ? 0 : currentMoney - useMP;
    Write(keyCurrentMoney, currentMoney);
}

void SaveDataManager::GotChallengeMoney(int64_t gotChallengeMoney) {
    int64_t sum = 0;
    // Signed overflow is undefined in C++, so the builtin reports it instead. A gain too large for
    // 64 bits ends at the cap, and a negative amount that runs under the range ends at INT64_MIN.
    if (__builtin_add_overflow(challengeMoney, gotChallengeMoney, &sum))
        sum = gotChallengeMoney > 0 ? CHALLENGE_MONEY_MAX : INT64_MIN;
    challengeMoney = sum >= CHALLENGE_MONEY_MAX ? CHALLENGE_MONEY_MAX : sum;
    Write(keyChallengeMoney, challengeMoney);
}

// Unlike UseMagicPower this does not stop at 0: a balance of 100 less 300 becomes -200. Callers
// that must not go below zero ask isCanBuyChallenge first.
void SaveDataManager::UseChallengeMoney(int64_t useChallengeMoney) {
    int64_t rest = 0;
    // The direction of an overflow follows from the sign of the amount: using a positive one runs
    // off the low end, using a negative one off the high end.
    if (__builtin_sub_overflow(challengeMoney, useChallengeMoney, &rest))
        rest = useChallengeMoney > 0 ? INT64_MIN : CHALLENGE_MONEY_MAX;
    challengeMoney = rest;
    Write(keyChallengeMoney, challengeMoney);
}

bool SaveDataManager::isCanBuyChallenge(int64_t checkChallengeMoney) { return challengeMoney >= checkChallengeMoney; }

// ----- party -----

void SaveDataManager::SaveJoinBraveParty(Constants::SkillType st) {
    // Only the Brave, Wizard, Healer and Fighter have a slot; anyone else joins nothing.
    int slot = Constants::GetBravePartyArrayIndex(st);
    // The default list has 5 entries, so slot 5 of Manager and slot 6 of Queen fail here with a
    // logged error and nothing is saved.
    if (!Check(braveSkillData, slot, keyBraveSkillData)) return;
    braveSkillData[static_cast<size_t>(slot)] = 1;
    Write(keyBraveSkillData, braveSkillData);
}

// Joined means saved in the file or granted by the desktop overlay; either one is enough.
bool SaveDataManager::isJoinBraveParty(Constants::SkillType st) {
    int slot = Constants::GetBravePartyArrayIndex(st);
    bool saved = Has(braveSkillData, slot) && braveSkillData[static_cast<size_t>(slot)] != 0;
    bool overlaid = Has(braveSkillOverlay, slot) && braveSkillOverlay[static_cast<size_t>(slot)] != 0;
    return saved || overlaid;
}

bool SaveDataManager::isCanSkill() {
    using ST = Constants::SkillType;
    return isJoinBraveParty(ST::Brave) || isJoinBraveParty(ST::Fighter) || isJoinBraveParty(ST::Healer) ||
           isJoinBraveParty(ST::Wizard);
}

// ----- idle period -----

void SaveDataManager::SaveToLastIdleTime(DateTime time) {
    // The time, area and stage of the idle period have separate keys and setters, so starting a
    // new period takes a call to each one that changes.
    lastIdleGetTime = time;
    Write(keyLastIdleGetTime, lastIdleGetTime);
}

void SaveDataManager::SaveToIdleArea(uint8_t idleArea) {
    idleGetArea = idleArea;
    Write(keyIdleGetArea, idleGetArea);
}

void SaveDataManager::SaveToIdleStage(uint8_t idleStage) {
    idleGetStage = idleStage;
    Write(keyIdleGetStage, idleGetStage);
}

// ----- options -----

void SaveDataManager::SaveBGMVolume(float volume) {
    // Stored as given, with no limiting to a range, and so is the effect volume below.
    bgmVolume = volume;
    Write(keyBgmVolume, bgmVolume);
}

void SaveDataManager::SaveSEVolume(float volume) {
    seVolume = volume;
    Write(keySeVolume, seVolume);
}

void SaveDataManager::SaveToPazzlePos(uint8_t pos) {
    pazzlePos = pos;
    Write(keyPazzlePos, pazzlePos);
}

void SaveDataManager::SaveToIsStorySkip(bool isSkip) {
    isStorySkip = isSkip;
    Write(keyIsStorySkip, isStorySkip);
}

void SaveDataManager::SaveToisVibrate(bool value) {
    isVibrate = value;
    Write(keyIsVibrate, isVibrate);
}

void SaveDataManager::ChangeisAutoCharacterFollow(bool setisAutoCharacterFollow) {
    isAutoCharacterFollow = setisAutoCharacterFollow;
    Write(keyisAutoCharacterFollow, isAutoCharacterFollow);
}

void SaveDataManager::SetisNewShopList(bool value) {
    // Set to true by SaveOpenLecipe when a recipe really opens; it stays set across restarts until
    // a caller passes false.
    isNewShopList = value;
    Write(keyisNewShopList, isNewShopList);
}

void SaveDataManager::SaveToisAuto(bool value) {
    isAuto = value;
    Write(keyIsAuto, isAuto);
}

void SaveDataManager::ReviewEnd() {
    reviewCheck = true;
    Write(keyReviewCheck, reviewCheck);
}

void SaveDataManager::InterStitialADCounter() {
    // Stops at the limit of 2, so the 8-bit counter cannot wrap. After two calls
    // InterStitialADCheck is true, and it stays true until the counter is reset.
    if (fightTOLVEXCnt < Constants::INTERSTITIAL_MAX) ++fightTOLVEXCnt;
    Write(keyFightTOLVEXCnt, fightTOLVEXCnt);
}

void SaveDataManager::InterStitialADCounterReset() {
    fightTOLVEXCnt = 0;
    Write(keyFightTOLVEXCnt, fightTOLVEXCnt);
}

bool SaveDataManager::InterStitialADCheck() { return fightTOLVEXCnt >= Constants::INTERSTITIAL_MAX; }

// ----- data book -----

int SaveDataManager::GetCharacterCntID(CID cid, int rank) {
    const int id = Id(cid);
    // A rank outside 1 to 6 falls to offset 0, so all such ranks of a character share one slot.
    const int rankAdd = (rank >= 1 && rank <= 6) ? rank : 0;
    // Each monster owns a block of 16 slots, and the blocks run from 16 to 102: Slime at rank 3
    // has 16 + 3 = 19, Dragon at rank 6 has 96 + 6 = 102.
    if (IsMonster(cid)) return 16 * id + rankAdd;
    // This range continues at 112, the first block after Dragon's, and ends with Lancer at rank 6:
    // 112 + 16 * 7 + 6 = 230. It therefore meets neither the monsters nor the single slots from
    // 240 up.
    if (id >= Id(CID::Knight) && id <= Id(CID::Lancer)) return 112 + 16 * (id - Id(CID::Knight)) + rankAdd;
    // These characters have one slot each, whatever the rank. The slots are positions in saved
    // lists, so changing a number would assign old counts to another character.
    // CHARACTER_CNT_LENGTH must be above 254 to hold the last one.
    switch (cid) {
        case CID::Brave: return 240;
        case CID::Wizard: return 241;
        case CID::Healer: return 242;
        case CID::Fighter: return 243;
        case CID::Manager1: return 244;
        case CID::Manager2: return 245;
        case CID::QUEEN: return 246;
        case CID::Elf: return 250;
        case CID::Special: return 254;
        default: return 0;
    }
}

void SaveDataManager::SaveCharacterCntUp(CID cID, int rank) {
    int slot = GetCharacterCntID(cID, rank);
    if (!Check(characterDataCnt, slot, keyCharacterDataCnt)) return;
    uint16_t& count = characterDataCnt[static_cast<size_t>(slot)];
    // Stops at 65535. Wrapping to 0 would make the character look unseen and flag it as new once
    // more.
    if (count == UINT16_MAX) return;
    // The first meeting flags the entry as new. This has to be tested before the count goes up,
    // since a count of 0 is the sign of a first meeting.
    if (count == 0 && Check(characterisChecks, slot, keyCharacterisChecks)) {
        characterisChecks[static_cast<size_t>(slot)] = true;
        Write(keyCharacterisChecks, characterisChecks);
    }
    ++count;
    Write(keyCharacterDataCnt, characterDataCnt);
}

uint16_t SaveDataManager::LoadCharacterCnt(CID cID, int rank) {
    int slot = GetCharacterCntID(cID, rank);
    return Has(characterDataCnt, slot) ? characterDataCnt[static_cast<size_t>(slot)] : 0;
}

// True means the character has been met but its entry has not been looked at yet.
bool SaveDataManager::isNoLookCheck(CID cID, int rank) {
    int slot = GetCharacterCntID(cID, rank);
    return Has(characterisChecks, slot) && characterisChecks[static_cast<size_t>(slot)];
}

void SaveDataManager::SetLookedCharacter(CID cID, int rank) {
    int slot = GetCharacterCntID(cID, rank);
    if (!Check(characterisChecks, slot, keyCharacterisChecks)) return;
    // The count stays above 0, so meeting the character again does not bring the flag back.
    characterisChecks[static_cast<size_t>(slot)] = false;
    Write(keyCharacterisChecks, characterisChecks);
}

bool SaveDataManager::isNoLookAllCheck() {
    // Also bounded by the fixed length, since a loaded list may be longer than that and the extra
    // entries belong to no slot.
    for (size_t i = 0; i < characterisChecks.size() && i < CHARACTER_CNT_LENGTH; ++i)
        if (characterisChecks[i]) return true;
    return false;
}

// ----- challenge -----

void SaveDataManager::SaveChallengeClear(Constants::ChallengeMode cMode) {
    int slot = Constants::GetChallengeModeToNo(cMode);
    if (!Check(challengeClearStage, slot, keyChallengeClearStage)) return;
    uint8_t& count = challengeClearStage[static_cast<size_t>(slot)];
    // Stops at 255, because wrapping to 0 would make isChallengeCleared false again.
    if (count >= UINT8_MAX) return;
    ++count;
    Write(keyChallengeClearStage, challengeClearStage);
}

uint8_t SaveDataManager::LoadChallengeClearCnt(Constants::ChallengeMode cMode) {
    int slot = Constants::GetChallengeModeToNo(cMode);
    return Has(challengeClearStage, slot) ? challengeClearStage[static_cast<size_t>(slot)] : 0;
}

bool SaveDataManager::isChallengeCleared(Constants::ChallengeMode cMode) { return LoadChallengeClearCnt(cMode) != 0; }

void SaveDataManager::LvupToChallengeSkill(Constants::ShopChallengeType skillNo, uint8_t nextLv) {
    auto i = static_cast<size_t>(skillNo);
    if (!Check(challengeSkill, static_cast<long long>(i), keyChallengeSkill)) return;
    // Ignores a level that is not higher, so buying an old level again cannot lower it.
    if (nextLv <= challengeSkill[i]) return;
    challengeSkill[i] = nextLv;
    Write(keyChallengeSkill, challengeSkill);
}

void SaveDataManager::LvdownToChallengeSkill(Constants::ShopChallengeType skillNo, uint8_t nextLv) {
    auto i = static_cast<size_t>(skillNo);
    if (!Check(challengeSkill, static_cast<long long>(i), keyChallengeSkill)) return;
    // Stored without comparing with the old level, which is what lets it go down;
    // LvupToChallengeSkill would ignore a lower one.
    challengeSkill[i] = nextLv;
    Write(keyChallengeSkill, challengeSkill);
}

uint8_t SaveDataManager::LoadToChallengeSkill(Constants::ShopChallengeType skillNo) {
    auto i = static_cast<size_t>(skillNo);
    return Has(challengeSkill, static_cast<long long>(i)) ? challengeSkill[i] : 0;
}

// Clears memory alone and leaves the save file as it is. The lists end up empty, so readers give
// their neutral values and list setters refuse until SaveDataInitialize runs again.
void SaveDataManager::ResetForTests() {
    tutorialFlgs.clear();
    clearStage.clear();
    cookingCnt.clear();
    lecipeData.clear();
    monstersBaseUp.clear();
    currentMoney = hpUpCnt = foodRespawnTimeCut = idleGetMPUp = 0;
    prevPlayStage = 0;
    braveSkillData.clear();
    braveSkillOverlay.clear();
    lastIdleGetTime = {};
    idleGetArea = idleGetStage = 0;
    isStorySkip = false;
    storyChecked.clear();
    bgmVolume = seVolume = 1.0f;
    pazzlePos = 0;
    isVibrate = true;
    isAuto = false;
    characterDataCnt.clear();
    characterisChecks.clear();
    fightTOLVEXCnt = 0;
    reviewCheck = isAutoCharacterFollow = isNewShopList = false;
    challengeSkill.clear();
    challengeMoney = 0;
    challengeClearStage.clear();
}
