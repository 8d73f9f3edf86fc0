/*
 * Exercises SaveDataManager against a real save file: defaults, round trips, repair of damaged
 * values, caps on levels and money, and failed writes. A typical test initialises the manager,
 * changes values through its static methods, then reads them from memory or parses the file. To
 * imitate damage it edits the JSON on disk and calls Restart(), which drops what is in memory and
 * loads again. A write hook counts the writes, which shows where an unchanged or refused value
 * causes none. Initialisation has to come first, as it fills the lists that the other methods
 * index.
 */
#include <filesystem>
#include <fstream>

#include "game_common/CommonTest.h"
#include "engine/core/Files.h"
#include "engine/core/JsonUtility.h"
#include "engine/core/Time.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/CharacterStatus.h"
#include "platform/save/SaveFile.h"

using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using CS = Constants::ClearStat;
using SDM = SaveDataManager;

class SaveDataManagerTest : public CommonTest {
protected:
    void SetUp() override {
        // The hook is asked at a write and its answer decides the outcome: false lets the write go
        // ahead, true makes it fail.
        engine::Files::SetWriteFault([this](const std::string&) {
            ++writes;
            return false;
        });
    }

    static std::string FilePath() { return platform::SaveFile::DefaultFilePath(); }
    // A file that cannot be read gives an empty text, which then fails the parse check in File()
    // instead of passing for an empty save.
    static std::string FileText() { return engine::Files::ReadText(FilePath()).value_or(""); }
    static engine::Json File() {
        engine::Json j;
        EXPECT_TRUE(engine::JsonUtility::Parse(FileText(), j));
        return j;
    }
    // Writing through a plain stream bypasses the hook, so it is neither counted nor made to fail.
    // The temporary stream closes at the end of the statement, so the text is complete on disk
    // before a restart reads it.
    static void WriteFile(const engine::Json& j) { std::ofstream(FilePath()) << j.dump(); }

    // The process starting again: memory forgotten, every key loaded from the file.
    static void Restart() {
        SDM::ResetForTests();
        // SaveFile holds state of its own, so it is reset as well and before the load. Neither
        // reset removes the file, which is what lets values survive Restart().
        platform::SaveFile::ResetForTests();
        SDM::SaveDataInitialize();
    }

    // Counts writes since a test last set it to 0, usually just before the calls whose writes
    // matter.
    int writes = 0;
};

TEST_F(SaveDataManagerTest, FirstStartWritesAllThirtyDefaults) {
    SDM::SaveDataInitialize();
    engine::Json file = File();
    const std::vector<std::string> keys = {
        "TutorialFlgs", "ClearStage", "CookingCnt", "LecipeIsGet", "MonstersBaseUp", "CurrentMoney", "HPUpCnt",
        "FoodRespawnTimeCut", "IdleGetMPUp", "PrevPlayStage", "BraveSkill", "LastIdleGetTime", "IdleGetArea",
        "IdleGetStage", "IsStorySkip", "StoryChecked", "bgmVolume", "seVolume", "pazzlePos", "isCanVibrate", "isAuto",
        "CharacterDataCnt", "characterisChecks", "fightTOLVEXCnt", "reviewCheck", "isAutoCharacterFollow",
        "isNewShopList", "ChallengeSkill", "ChallengeMoney", "ChallengeClearStage"};
    // The exact size catches an extra key, which the loop over the expected names would let
    // through.
    ASSERT_EQ(file.size(), 30u);
    for (const auto& k : keys) EXPECT_TRUE(file.contains(k)) << k;

    EXPECT_EQ(SDM::tutorialFlgs, std::vector<uint8_t>(99, 0));
    // The lists are indexed directly by area and stage. Stages run from 1 to 5, so a row needs six
    // entries and entry 0 stays spare.
    EXPECT_EQ(SDM::clearStage, std::vector<std::vector<uint16_t>>(41, std::vector<uint16_t>(6, 0)));
    EXPECT_EQ(SDM::cookingCnt.size(), 11u);
    // The size is asserted, not just expected, because the next check takes iterators six entries
    // into the list.
    ASSERT_EQ(SDM::lecipeData.size(), 41u);
    // Slime, Skelton and Kinoko, entries 1 to 3, start at merge level 1; the 0 in the entries
    // after them means the recipe is not open yet.
    EXPECT_EQ(std::vector<uint8_t>(SDM::lecipeData.begin(), SDM::lecipeData.begin() + 6),
              (std::vector<uint8_t>{0, 1, 1, 1, 0, 0}));
    EXPECT_EQ(SDM::monstersBaseUp, std::vector<uint8_t>(41, 0));
    EXPECT_EQ(SDM::CurrentMoney(), 0u);
    EXPECT_EQ(SDM::prevPlayStage, 1);
    EXPECT_EQ(SDM::braveSkillData, std::vector<uint8_t>(5, 0));
    // The comparison is exact, so it relies on Time::Now() giving the same value here as when the
    // default was taken.
    EXPECT_EQ(SDM::LoadToLastIdleTime(), engine::Time::Now());
    EXPECT_EQ(SDM::storyChecked.size(), 41u);
    EXPECT_FLOAT_EQ(SDM::LoadBGMVolume(), 1);
    EXPECT_FLOAT_EQ(SDM::LoadSEVolume(), 1);
    EXPECT_TRUE(SDM::LoadToisVibrate());
    EXPECT_FALSE(SDM::LoadToisAuto());
    ASSERT_EQ(SDM::characterDataCnt.size(), 255u);
    // Slot 0 starts at 1, unlike slot 1. It is the slot that Maou and Potion map to.
    EXPECT_EQ(SDM::characterDataCnt[0], 1);
    EXPECT_EQ(SDM::characterDataCnt[1], 0);
    EXPECT_EQ(SDM::characterisChecks, std::vector<bool>(255, false));
    EXPECT_EQ(SDM::challengeSkill, std::vector<uint8_t>(200, 0));
    EXPECT_EQ(SDM::CurrentChallengeMoney(), 0);
    EXPECT_EQ(SDM::challengeClearStage, std::vector<uint8_t>(200, 0));
    EXPECT_FALSE(SDM::isJoinBraveParty(ST::Brave));
}

// Values such as vibration off and auto on are the reverse of their defaults, so a key that was
// not written or not read back shows up as its default after the restart.
TEST_F(SaveDataManagerTest, EveryKeyRoundTrips) {
    SDM::SaveDataInitialize();
    SDM::SetTutorialEnd(TutorialManager::TutorialNo::Prologue);
    SDM::SaveToClearStage(3, 2, CS::StageOpend);
    // The list is changed directly and saved under its key. The negative count checks that the
    // sign survives the file.
    SDM::cookingCnt[4] = -7;
    platform::SaveFile::Save(SDM::keyCookingCnt, SDM::cookingCnt);
    SDM::LvupToPowerup(Constants::PowerupType::KinokoMergeUp, 3);
    SDM::LvupToPowerup(Constants::PowerupType::WitchBasePowUp, 2);
    SDM::GotMagicPower(12345);
    SDM::LvupToPowerup(Constants::PowerupType::MaouPotHP, 4);
    SDM::LvupToPowerup(Constants::PowerupType::RespawnTimeCut, 5);
    SDM::idleGetMPUp = 9;
    platform::SaveFile::Save(SDM::keyIdleGetMPUp, SDM::idleGetMPUp);
    SDM::SaveToPrevArea(6);
    SDM::SaveJoinBraveParty(ST::Healer);
    const auto idleStart = engine::Time::Now() - std::chrono::seconds(90);
    SDM::SaveToLastIdleTime(idleStart);
    SDM::SaveToIdleArea(2);
    SDM::SaveToIdleStage(4);
    SDM::SaveToIsStorySkip(true);
    SDM::SaveToStoryCheck(2, 3, Constants::StoryFlg::Watched);
    SDM::SaveBGMVolume(0.25f);
    SDM::SaveSEVolume(0.75f);
    SDM::SaveToPazzlePos(2);
    SDM::SaveToisVibrate(false);
    SDM::SaveToisAuto(true);
    SDM::SaveCharacterCntUp(CID::Rider, 3);
    SDM::InterStitialADCounter();
    SDM::ReviewEnd();
    SDM::ChangeisAutoCharacterFollow(true);
    SDM::SetisNewShopList(true);
    SDM::LvupToChallengeSkill(Constants::ShopChallengeType::ExpUp, 7);
    // This amount does not fit 32 bits, so it also checks that the value keeps its full width on
    // the way through the file.
    SDM::GotChallengeMoney(500000000000LL);
    SDM::SaveChallengeClear(Constants::ChallengeMode::OneTenMin);

    Restart();
    EXPECT_TRUE(SDM::isTutorialEnd(TutorialManager::TutorialNo::Prologue));
    EXPECT_TRUE(SDM::isTutorialNotClear(TutorialManager::TutorialNo::BattleStart1));
    EXPECT_EQ(SDM::LoadToClearStage(3, 2), CS::StageOpend);
    EXPECT_EQ(SDM::cookingCnt[4], -7);
    EXPECT_EQ(SDM::MargeLv(CID::Kinoko), 3);
    EXPECT_EQ(SDM::BaseUpLv(CID::Witch), 2);
    EXPECT_EQ(SDM::CurrentMoney(), 12345u);
    EXPECT_EQ(SDM::HPUpLv(), 4u);
    EXPECT_EQ(SDM::RespawnTimeCutLv(), 5u);
    EXPECT_EQ(SDM::IdleGetMPUp(), 9u);
    EXPECT_EQ(SDM::LoadToPrevArea(), 6);
    EXPECT_TRUE(SDM::isJoinBraveParty(ST::Healer));
    EXPECT_FALSE(SDM::isJoinBraveParty(ST::Brave));
    // The file keeps whole milliseconds, so the expected time is cut to milliseconds before
    // comparing; finer digits of the clock would otherwise differ.
    EXPECT_EQ(SDM::LoadToLastIdleTime(), std::chrono::time_point_cast<std::chrono::milliseconds>(idleStart));
    EXPECT_EQ(SDM::LoadToIdleArea(), 2);
    EXPECT_EQ(SDM::LoadToIdleStage(), 4);
    EXPECT_TRUE(SDM::LoadToIsStorySkip());
    // Despite its name, isLoockedStory() is true for a story that was saved as watched.
    EXPECT_TRUE(SDM::isLoockedStory(2, 3));
    EXPECT_FLOAT_EQ(SDM::LoadBGMVolume(), 0.25f);
    EXPECT_FLOAT_EQ(SDM::LoadSEVolume(), 0.75f);
    EXPECT_EQ(SDM::LoadToPazzlePos(), 2);
    EXPECT_FALSE(SDM::LoadToisVibrate());
    EXPECT_TRUE(SDM::LoadToisAuto());
    EXPECT_EQ(SDM::LoadCharacterCnt(CID::Rider, 3), 1);
    // The sighting saved before the restart also set the not-yet-looked-at mark, and that mark
    // comes back along with the count.
    EXPECT_TRUE(SDM::isNoLookCheck(CID::Rider, 3));
    EXPECT_EQ(SDM::fightTOLVEXCnt, 1);
    EXPECT_TRUE(SDM::isReviewEnd());
    EXPECT_TRUE(SDM::GetisAutoCharacterFollow());
    EXPECT_TRUE(SDM::GetisNewShopList());
    EXPECT_EQ(SDM::LoadToChallengeSkill(Constants::ShopChallengeType::ExpUp), 7);
    EXPECT_EQ(SDM::CurrentChallengeMoney(), 500000000000LL);
    EXPECT_EQ(SDM::LoadChallengeClearCnt(Constants::ChallengeMode::OneTenMin), 1);
}

TEST_F(SaveDataManagerTest, MissingKeyAloneTakesItsDefault) {
    SDM::SaveDataInitialize();
    SDM::SaveBGMVolume(0.3f);
    SDM::SaveSEVolume(0.4f);
    engine::Json file = File();
    file.erase("seVolume");
    WriteFile(file);
    Restart();
    EXPECT_FLOAT_EQ(SDM::LoadBGMVolume(), 0.3f);
    EXPECT_FLOAT_EQ(SDM::LoadSEVolume(), 1.0f);
    // The default is not only used in memory but also written back, so the file is complete again
    // after the start.
    EXPECT_EQ(File()["seVolume"]["value"], 1.0);
    EXPECT_FALSE(engine::Files::Exists(FilePath() + ".corrupt"));  // nothing was lost
}

// A bad entry of a saved list takes its default alone; every other entry stays, and the file as
// it was is kept aside once before the mended list is written.
TEST_F(SaveDataManagerTest, BadListEntriesTakeTheirDefaultsAlone) {
    // The good values are saved first, next to the entries about to be damaged, so that the later
    // checks can tell a repaired entry from a reset list.
    SDM::SaveDataInitialize();
    SDM::SaveToClearStage(1, 1, CS::Clear);
    SDM::SaveToClearStage(2, 3, CS::StageOpend);
    SDM::LvupToPowerup(Constants::PowerupType::SkeltonMergeUp, 2);
    SDM::SaveToStoryCheck(1, 2, Constants::StoryFlg::Watched);
    SDM::SaveToStoryCheck(3, 1, Constants::StoryFlg::Watched);
    SDM::SaveCharacterCntUp(CID::Knight, 2);
    SDM::LvupToChallengeSkill(Constants::ShopChallengeType::PodHPUp, 3);
    engine::Json file = File();
    file["ClearStage"]["value"][2][4] = -1;          // does not fit its 16-bit unsigned entry
    file["LecipeIsGet"]["value"][3] = "three";       // not a number
    file["StoryChecked"]["value"][1] = "watched";    // a whole inner list that is not a list
    file["CharacterDataCnt"]["value"][0] = 70000;    // too large
    file["ChallengeSkill"]["value"][5] = 1.5;        // not a whole number
    WriteFile(file);
    // The text is taken before the restart rewrites the file, to compare it with the copy kept
    // aside.
    const std::string original = FileText();

    Restart();
    EXPECT_EQ(SDM::LoadToClearStage(1, 1), CS::Clear);
    EXPECT_EQ(SDM::LoadToClearStage(2, 3), CS::StageOpend);
    EXPECT_EQ(SDM::LoadToClearStage(2, 4), CS::None);
    EXPECT_EQ(SDM::MargeLv(CID::Skelton), 2);
    EXPECT_EQ(SDM::MargeLv(CID::Kinoko), 1);  // its default
    EXPECT_FALSE(SDM::isLoockedStory(1, 2));
    // The row itself was no list, so nothing in it can be kept: it becomes six zeros and the
    // watched story 1-2 is lost, while row 3 keeps its own.
    EXPECT_EQ(SDM::storyChecked[1], std::vector<uint8_t>(6, 0));
    EXPECT_TRUE(SDM::isLoockedStory(3, 1));
    // The stored 70000 is above 65535, the most a 16-bit entry holds. It becomes the default of
    // this slot, which is 1 and not 0, so a repair has to look up the default by position.
    EXPECT_EQ(SDM::characterDataCnt[0], 1);
    EXPECT_EQ(SDM::LoadCharacterCnt(CID::Knight, 2), 1);
    EXPECT_EQ(SDM::LoadToChallengeSkill(Constants::ShopChallengeType::PodHPUp), 3);
    EXPECT_EQ(SDM::challengeSkill[5], 0);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"ClearStage\""));

    EXPECT_EQ(engine::Files::ReadText(FilePath() + ".corrupt"), original);
    EXPECT_FALSE(engine::Files::Exists(FilePath() + ".corrupt1"));  // one copy per start
    file = File();
    // Entry [2][4] held -1 and is now 0, while its neighbour [2][3] still holds the 2 saved for an
    // opened stage.
    EXPECT_EQ(file["ClearStage"]["value"][2][4], 0);
    EXPECT_EQ(file["ClearStage"]["value"][2][3], 2);
    EXPECT_EQ(file["LecipeIsGet"]["value"][3], 1);

    // The mended file reads back cleanly and keeps nothing more aside.
    Restart();
    // A second restart finds nothing to mend. If it did, another copy would appear under the next
    // free name, .corrupt1.
    EXPECT_EQ(SDM::LoadToClearStage(2, 3), CS::StageOpend);
    EXPECT_FALSE(engine::Files::Exists(FilePath() + ".corrupt1"));
}

// A value that cannot be read as its type is treated as missing; a short list is padded.
TEST_F(SaveDataManagerTest, CorruptValuesTakeDefaultsAndReadableOnesStay) {
    SDM::SaveDataInitialize();
    // These values are not the defaults, so a reset to the default can be told from a value that
    // was kept.
    SDM::GotMagicPower(777);
    SDM::SaveBGMVolume(0.3f);
    SDM::SaveToClearStage(1, 1, CS::Clear);
    engine::Json file = File();
    file["CurrentMoney"]["value"] = "lots";                     // wrong kind of value
    file["PrevPlayStage"]["value"] = 300;                       // does not fit a byte
    file["bgmVolume"]["type"] = "string";                       // written as another type
    file["isCanVibrate"] = 5;                                   // not an entry at all
    file["LecipeIsGet"]["value"] = engine::Json::array({0, 2, 2});  // shorter than its 41 entries
    file["ClearStage"]["value"][1] = engine::Json::array({0, 1});   // an inner list too short
    file["seVolume"]["value"] = 0.5;
    // In nanoseconds this is about 1.04e19, more than the 9.22e18 that a signed 64-bit count can
    // hold, so converting it unchecked would overflow such a clock.
    file["LastIdleGetTime"]["value"] = 10413792000000LL;       // the year 2300, beyond the clock
    WriteFile(file);
    const std::string original = FileText();

    Restart();
    EXPECT_EQ(SDM::CurrentMoney(), 0u);
    EXPECT_EQ(SDM::prevPlayStage, 1);
    // The number 0.3 was still readable, but its entry names another type, so the entry counts as
    // missing and the volume is 1.
    EXPECT_FLOAT_EQ(SDM::LoadBGMVolume(), 1.0f);
    EXPECT_TRUE(SDM::LoadToisVibrate());
    ASSERT_EQ(SDM::lecipeData.size(), 41u);
    // The three stored entries 0, 2, 2 stay and the other 38 come from the default list: entry 2
    // keeps its 2, and entry 3 takes the default 1.
    EXPECT_EQ(SDM::MargeLv(CID::Skelton), 2);  // kept
    EXPECT_EQ(SDM::MargeLv(CID::Kinoko), 1);   // padded from the default
    ASSERT_EQ(SDM::clearStage[1].size(), 6u);
    // The inner list 0, 1 already held the clear of stage 1 and is only filled up to six entries,
    // so the clear remains.
    EXPECT_EQ(SDM::LoadToClearStage(1, 1), CS::Clear);
    EXPECT_FLOAT_EQ(SDM::LoadSEVolume(), 0.5f);
    EXPECT_EQ(SDM::LoadToLastIdleTime(), engine::Time::Now());
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "CurrentMoney"));
    // The file as it was is kept before any default replaces a value in it.
    EXPECT_EQ(engine::Files::ReadText(FilePath() + ".corrupt"), original);

    // The file was rewritten, so the next start reads everything back cleanly.
    file = File();
    EXPECT_EQ(file["CurrentMoney"]["value"], 0);
    EXPECT_EQ(file["LecipeIsGet"]["value"].size(), 41u);
    // The logs are cleared so that the count below covers the second restart alone.
    h.ClearLogs();
    Restart();
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Warning), 0);
    EXPECT_EQ(SDM::MargeLv(CID::Skelton), 2);
}

// A saved level beyond what its table defines reads as the table's last level: nine power-up
// levels, MARGE_MAX merge levels, thirty shop levels.
TEST_F(SaveDataManagerTest, SavedLevelsAreCappedByTheirTables) {
    using SCT = Constants::ShopChallengeType;
    SDM::SaveDataInitialize();
    struct Case {
        const char* key;
        int index;  // -1: a single number
        // Both are 64 bits wide, so one table can hold the values of byte lists and of 32-bit
        // numbers.
        uint64_t stored, read;
    };
    // The rows lie on both sides of a limit. For the base levels 9 stays 9, while 10 and 255 both
    // become 9; merge levels stop at 3 and shop levels at 30 in the same way.
    const Case cases[] = {
        {"MonstersBaseUp", 1, 255, 9},
        {"MonstersBaseUp", 2, 9, 9},
        {"MonstersBaseUp", 3, 10, 9},
        {"HPUpCnt", -1, 4000000000u, 9},
        {"FoodRespawnTimeCut", -1, 10, 9},
        {"LecipeIsGet", 4, 200, 3},
        {"LecipeIsGet", 5, 4, 3},
        {"LecipeIsGet", 6, 3, 3},
        {"ChallengeSkill", static_cast<int>(SCT::SkillSpeedup), 200, 30},
        {"ChallengeSkill", static_cast<int>(SCT::PodHPUp), 31, 30},
        {"ChallengeSkill", static_cast<int>(SCT::ExpUp), 30, 30},
    };
    engine::Json file = File();
    for (const Case& c : cases) {
        // A negative index replaces the whole value of the key, any other index one entry of its
        // list.
        if (c.index < 0) file[c.key]["value"] = c.stored;
        else file[c.key]["value"][c.index] = c.stored;
    }
    WriteFile(file);
    const std::string original = FileText();

    Restart();
    file = File();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "[" + std::to_string(c.index) + "]");
        uint64_t inMemory = 0;
        if (std::string(c.key) == "MonstersBaseUp") inMemory = SDM::monstersBaseUp[c.index];
        else if (std::string(c.key) == "LecipeIsGet") inMemory = SDM::lecipeData[c.index];
        else if (std::string(c.key) == "ChallengeSkill") inMemory = SDM::challengeSkill[c.index];
        else if (std::string(c.key) == "HPUpCnt") inMemory = SDM::HPUpLv();
        else inMemory = SDM::RespawnTimeCutLv();
        EXPECT_EQ(inMemory, c.read);
        // The cap has to reach the file as well as memory, otherwise the next start would find the
        // same excess again.
        EXPECT_EQ(c.index < 0 ? file[c.key]["value"] : file[c.key]["value"][c.index], c.read);
    }
    // Slime is entry 1, stored as 255 and read as level 9, so the lookup uses the table's last
    // level. The skill speed is likewise that of level 30, not of the stored 200.
    EXPECT_FLOAT_EQ(CharacterStatus::GetBaseUp(CID::Slime), 512.0f);
    EXPECT_FLOAT_EQ(ChaShopData::SkillTimeSpeed(), 0.4f);
    // Lowering a level changes saved data, so the earlier text is kept aside here just as it is
    // for damaged values.
    EXPECT_EQ(engine::Files::ReadText(FilePath() + ".corrupt"), original);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "\"MonstersBaseUp\""));
}

TEST_F(SaveDataManagerTest, UnparsableFileIsKeptAsideAndReplacedByDefaults) {
    // The text breaks off before its closing braces. The 5 in it is not salvaged: the file counts
    // as a whole, and money starts at 0.
    std::ofstream(FilePath()) << "{\"CurrentMoney\": {\"type\": \"uint\", \"value\": 5";
    SDM::SaveDataInitialize();
    EXPECT_EQ(SDM::CurrentMoney(), 0u);
    EXPECT_EQ(File().size(), 30u);
    EXPECT_TRUE(engine::Files::Exists(FilePath() + ".corrupt"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "is not valid JSON"));
}

// Valid JSON nested far deeper than any saved value is set aside as an unparsable file is.
TEST_F(SaveDataManagerTest, DeeplyNestedFileIsKeptAsideAndReplacedByDefaults) {
    // The deep part sits under a key the game does not use, next to a readable amount. The depth
    // still rejects the whole file, so the 5 is dropped and the text is compared in full with the
    // copy.
    const std::string original = R"({"CurrentMoney": {"type": "uint", "value": 5}, "unknown": )" +
                                 std::string(60000, '[') + std::string(60000, ']') + "}";
    std::ofstream(FilePath()) << original;
    SDM::SaveDataInitialize();
    EXPECT_EQ(SDM::CurrentMoney(), 0u);
    EXPECT_EQ(File().size(), 30u);
    EXPECT_EQ(engine::Files::ReadText(FilePath() + ".corrupt"), original);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "is nested deeper than"));
}

TEST_F(SaveDataManagerTest, ClearStageKeepsTheHighestState) {
    SDM::SaveDataInitialize();
    SDM::SaveToClearStage(1, 1, CS::StageOpend);
    // StageOpend is stored as 2 and Clear as 1, so the opened state ranks higher. Neither the
    // lower state nor the equal one causes a write.
    writes = 0;
    SDM::SaveToClearStage(1, 1, CS::Clear);
    SDM::SaveToClearStage(1, 1, CS::StageOpend);
    EXPECT_EQ(SDM::LoadToClearStage(1, 1), CS::StageOpend);
    EXPECT_EQ(writes, 0);
    SDM::SaveToClearStage(2, 3, CS::Clear);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(File()["ClearStage"]["value"][2][3], 1);
    // An index outside the lists is logged and changes nothing.
    SDM::SaveToClearStage(41, 1, CS::Clear);
    // There are 41 rows of six entries, so the highest valid indices are 40 and 5; 41 and 6 are
    // the first ones outside. Reading such an index gives None.
    SDM::SaveToClearStage(1, 6, CS::Clear);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(SDM::LoadToClearStage(41, 1), CS::None);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "index [1][6] is outside \"ClearStage\""));
}

TEST_F(SaveDataManagerTest, MaxAreaAndLastClearedStage) {
    SDM::SaveDataInitialize();
    struct Case {
        std::vector<std::pair<int, int>> cleared;
        uint8_t maxArea;
        std::pair<uint8_t, uint8_t> last;
    };
    std::vector<std::pair<int, int>> all;
    for (int a = 1; a <= 8; ++a)
        for (int s = 1; s <= 5; ++s) all.push_back({a, s});
    // The highest area opens only when all five stages of the one before it are cleared: with 1-4
    // missing it stays 1, although 2-1 is cleared. The last cleared stage ignores such gaps and is
    // 2-1 there. With everything cleared the area stops at 8, as there is no ninth.
    for (const Case& c : {Case{{}, 1, {1, 1}}, Case{{{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}, 2, {1, 5}},
                          Case{{{1, 1}, {1, 2}, {1, 3}, {1, 5}, {2, 1}}, 1, {2, 1}}, Case{all, 8, {8, 5}}}) {
        // Saving keeps the higher state, so a saved None could not undo the previous case; the
        // rows are zeroed directly in memory instead.
        for (auto& row : SDM::clearStage) std::fill(row.begin(), row.end(), 0);
        for (auto [a, s] : c.cleared) SDM::SaveToClearStage(a, s, CS::Clear);
        EXPECT_EQ(SDM::LoadToMaxArea(), c.maxArea) << c.cleared.size();
        EXPECT_EQ(SDM::GetMaxClearAreaAndStage(), c.last) << c.cleared.size();
    }
}

TEST_F(SaveDataManagerTest, PowerupLevelsGoToTheirKeys) {
    SDM::SaveDataInitialize();
    using PT = Constants::PowerupType;
    SDM::LvupToPowerup(PT::RespawnTimeCut, 3);
    SDM::LvupToPowerup(PT::MaouPotHP, 2);
    SDM::LvupToPowerup(PT::SlimeMergeUp, 2);
    SDM::LvupToPowerup(PT::DragonMergeUp, 1);
    SDM::LvupToPowerup(PT::SkeltonBasePowUp, 4);
    writes = 0;
    // None and the number 22 belong to no level that can be saved, so both are dropped without a
    // write.
    SDM::LvupToPowerup(PT::None, 9);
    SDM::LvupToPowerup(static_cast<PT>(22), 9);
    EXPECT_EQ(writes, 0);
    engine::Json file = File();
    EXPECT_EQ(file["FoodRespawnTimeCut"]["value"], 3);
    EXPECT_EQ(file["HPUpCnt"]["value"], 2);
    // Merge levels and base levels go to separate lists that share the monster's index: Slime is
    // entry 1, Skelton 2 and Dragon 6.
    EXPECT_EQ(file["LecipeIsGet"]["value"][1], 2);
    EXPECT_EQ(file["LecipeIsGet"]["value"][6], 1);
    EXPECT_EQ(file["MonstersBaseUp"]["value"][2], 4);
    EXPECT_TRUE(SDM::isDragonSpawnCheck());
    // Slime's level 2 makes merging possible. With the defaults, where no recipe is above 1, the
    // same check is false, as the recipe test shows.
    EXPECT_TRUE(SDM::isCanMargeMonster());
    EXPECT_EQ(SDM::PowerupTypeToCharacterID(PT::GolemBasePowUp), CID::Golem);
    EXPECT_EQ(SDM::PowerupTypeToCharacterID(PT::MaouPotHP), CID::None);
}

TEST_F(SaveDataManagerTest, RecipeRules) {
    SDM::SaveDataInitialize();
    EXPECT_FALSE(SDM::isCanMargeMonster());
    writes = 0;
    // Slime already has its level 1 from the defaults, and Knight causes no write either.
    SDM::SaveOpenLecipe(CID::Slime);
    SDM::SaveOpenLecipe(CID::Knight);
    EXPECT_EQ(writes, 0);
    SDM::SaveOpenLecipe(CID::Golem);
    EXPECT_EQ(writes, 2);  // the recipe, then the new-shop mark
    SDM::SaveOpenLecipe(CID::Golem);
    // Opening the recipe again changes nothing, so the new-shop mark is not set a second time.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(SDM::MargeLv(CID::Golem), 1);
    EXPECT_TRUE(SDM::GetisNewShopList());

    // Merging: with a potion up to MARGE_MAX, otherwise below the monster's merge level.
    SDM::LvupToPowerup(Constants::PowerupType::SlimeMergeUp, 2);
    // Slime's merge level is 2 here and the limit with a potion is 3. Rank 1 is below 2 and
    // passes, and rank 2 passes only with the potion. Rank 3 is not below 3 and fails even then.
    EXPECT_TRUE(SDM::MargeCheck(CID::Slime, 1, false));
    EXPECT_FALSE(SDM::MargeCheck(CID::Slime, 2, false));
    EXPECT_TRUE(SDM::MargeCheck(CID::Slime, 2, true));
    EXPECT_FALSE(SDM::MargeCheck(CID::Slime, 3, true));
    // The maximum asked for here is the monster's present merge level, 2, not the general limit of
    // 3.
    EXPECT_TRUE(SDM::isMargeMaxCheck(CID::Slime, 2));
    EXPECT_FALSE(SDM::isMargeMaxCheck(CID::Slime, 1));

    SDM::SaveToMonsterMerge(CID::Skelton, 3);
    SDM::SaveToMonsterMerge(CID::Skelton, 2);
    EXPECT_EQ(SDM::MargeLv(CID::Skelton), 3);
    // A lower level is normally ignored, so the 3 above stayed. While auto battle is on, the level
    // is set as given, even downwards.
    Main::isAutoBattle = true;
    SDM::SaveToMonsterMerge(CID::Skelton, 2);
    EXPECT_EQ(SDM::MargeLv(CID::Skelton), 2);
}

TEST_F(SaveDataManagerTest, PartyJoinsOnlyThroughItsSlots) {
    SDM::SaveDataInitialize();
    EXPECT_FALSE(SDM::isCanSkill());
    SDM::SaveJoinBraveParty(ST::Wizard);
    EXPECT_TRUE(SDM::isJoinBraveParty(ST::Wizard));
    EXPECT_TRUE(SDM::isCanSkill());
    // The list is indexed by skill type, and Wizard is entry 2. One joined member is enough for
    // isCanSkill().
    EXPECT_EQ(File()["BraveSkill"]["value"], engine::Json::array({0, 0, 1, 0, 0}));
    // The Manager and the Queen point past the five-entry list: they never join or read as joined.
    writes = 0;
    SDM::SaveJoinBraveParty(ST::Manager);
    SDM::SaveJoinBraveParty(ST::Queen);
    EXPECT_EQ(writes, 0);
    EXPECT_FALSE(SDM::isJoinBraveParty(ST::Manager));
    EXPECT_FALSE(SDM::isJoinBraveParty(ST::Queen));
    EXPECT_EQ(SDM::braveSkillData.size(), 5u);
}

// On a desktop the party skills are there in memory, but only real joins reach the file.
TEST_F(SaveDataManagerTest, DesktopPartyStaysInMemory) {
    // The platform is set before initialisation, because that is when the party in memory is
    // filled for a desktop.
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsEditor;
    SDM::SaveDataInitialize();
    for (ST st : {ST::Brave, ST::Wizard, ST::Healer, ST::Fighter}) EXPECT_TRUE(SDM::isJoinBraveParty(st));
    EXPECT_FALSE(SDM::isJoinBraveParty(ST::Manager));
    EXPECT_EQ(File()["BraveSkill"]["value"], engine::Json::array({0, 0, 0, 0, 0}));
    SDM::SaveJoinBraveParty(ST::Fighter);
    // Only Fighter, entry 4, is added to the file. Saving the list in memory instead would have
    // written the whole desktop party as joined.
    EXPECT_EQ(File()["BraveSkill"]["value"], engine::Json::array({0, 0, 0, 0, 1}));

    engine::Settings::Get().platform = engine::RuntimePlatform::Android;
    // Restarting as Android shows what the file really holds: Fighter alone, without the members
    // that were present only in memory.
    Restart();
    EXPECT_TRUE(SDM::isJoinBraveParty(ST::Fighter));
    EXPECT_FALSE(SDM::isJoinBraveParty(ST::Brave));
}

TEST_F(SaveDataManagerTest, MoneyCaps) {
    SDM::SaveDataInitialize();
    // The sum would be 1000000005, so the gain is cut to the cap of 999999999.
    SDM::currentMoney = 999999995;
    SDM::GotMagicPower(10);
    EXPECT_EQ(SDM::CurrentMoney(), 999999999u);
    // A gain that would wrap around 32 bits still caps.
    SDM::currentMoney = 10;
    // In 32 bits 10 + 4294967295 wraps to 9, which is below the cap, so a check made only on the
    // wrapped sum would let the money fall to 9.
    SDM::GotMagicPower(4294967295u);
    EXPECT_EQ(SDM::CurrentMoney(), 999999999u);
    SDM::currentMoney = 30;
    // Spending more than is there stops at 0; an unsigned 30 - 50 would otherwise wrap to a huge
    // amount.
    SDM::UseMagicPower(50);
    EXPECT_EQ(SDM::CurrentMoney(), 0u);
    EXPECT_EQ(File()["CurrentMoney"]["value"], 0);

    // 999999999000 + 999 is exactly the cap of 999999999999 and is kept in full; one more changes
    // nothing.
    SDM::GotChallengeMoney(999999999000LL);
    SDM::GotChallengeMoney(999);
    EXPECT_EQ(SDM::CurrentChallengeMoney(), 999999999999LL);
    SDM::GotChallengeMoney(1);
    EXPECT_EQ(SDM::CurrentChallengeMoney(), 999999999999LL);
    EXPECT_TRUE(SDM::isCanBuyChallenge(999999999999LL));
    // Challenge money is signed and spending does not stop at 0: the cap minus 1000000000000
    // leaves -1. With a debt even a price of 0 cannot be paid, so buying needs a check with
    // isCanBuyChallenge() first.
    SDM::UseChallengeMoney(1000000000000LL);
    EXPECT_EQ(SDM::CurrentChallengeMoney(), -1);
    EXPECT_FALSE(SDM::isCanBuyChallenge(0));
}

// Money above its cap in the file reads as the cap, so the next gain cannot lower it.
TEST_F(SaveDataManagerTest, SavedMoneyIsCappedWhenLoaded) {
    struct Case {
        uint32_t money, moneyRead;
        int64_t challenge, challengeRead;
    };
    // The rows take the cap itself, one above it, the largest number of the type, and a small and
    // a negative amount that must pass unchanged.
    const Case cases[] = {
        {999999999u, 999999999u, 999999999999LL, 999999999999LL},
        {1000000000u, 999999999u, 1000000000000LL, 999999999999LL},
        {4294967295u, 999999999u, INT64_MAX, 999999999999LL},
        {5u, 5u, -20LL, -20LL},  // a debt the shop left stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.money);
        // Without the old file the restart writes a fresh set of defaults, so the edit below
        // changes just the two amounts.
        std::filesystem::remove(FilePath());
        Restart();
        engine::Json file = File();
        file["CurrentMoney"]["value"] = c.money;
        file["ChallengeMoney"]["value"] = c.challenge;
        WriteFile(file);
        Restart();
        EXPECT_EQ(SDM::CurrentMoney(), c.moneyRead);
        EXPECT_EQ(SDM::CurrentChallengeMoney(), c.challengeRead);
        EXPECT_EQ(File()["CurrentMoney"]["value"], c.moneyRead);
        SDM::GotMagicPower(1);
        SDM::GotChallengeMoney(1);
        // A gain of 1 turns 5 into 6 and -20 into -19, but leaves an amount at its cap where it
        // is, hence the comparison with greater or equal.
        EXPECT_GE(SDM::CurrentMoney(), c.moneyRead);
        EXPECT_GE(SDM::CurrentChallengeMoney(), c.challengeRead);
    }
}

TEST_F(SaveDataManagerTest, SightingsCountAndMark) {
    SDM::SaveDataInitialize();
    struct Slot {
        CID cid;
        int rank, slot;
    };
    // The usual slot is 16 times the character's number plus the rank: Slime, number 1, at rank 1
    // gives 17, and Dragon, number 6, at rank 6 gives 102. Dragon at rank 7 falls back to 96, the
    // start of its block. Maou and Potion share slot 0.
    for (Slot c : {Slot{CID::Slime, 1, 17}, Slot{CID::Dragon, 6, 102}, Slot{CID::Dragon, 7, 96}, Slot{CID::Knight, 2, 114},
                   Slot{CID::Lancer, 0, 224}, Slot{CID::Brave, 3, 240}, Slot{CID::QUEEN, 1, 246}, Slot{CID::Elf, 1, 250},
                   Slot{CID::Special, 1, 254}, Slot{CID::Maou, 1, 0}, Slot{CID::Potion, 1, 0}})
        EXPECT_EQ(SDM::GetCharacterCntID(c.cid, c.rank), c.slot) << static_cast<int>(c.cid) << "/" << c.rank;

    writes = 0;
    SDM::SaveCharacterCntUp(CID::Knight, 2);
    // A first sighting writes twice, once for the count and once for the mark. Later ones write
    // the count only, so a character that was already looked at is not marked as new again.
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(SDM::characterDataCnt[114], 1);
    EXPECT_TRUE(SDM::characterisChecks[114]);
    EXPECT_TRUE(SDM::isNoLookAllCheck());
    SDM::SetLookedCharacter(CID::Knight, 2);
    EXPECT_FALSE(SDM::isNoLookAllCheck());
    writes = 0;
    SDM::SaveCharacterCntUp(CID::Knight, 2);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(SDM::LoadCharacterCnt(CID::Knight, 2), 2);
    EXPECT_FALSE(SDM::isNoLookCheck(CID::Knight, 2));

    SDM::SaveCharacterCntUp(CID::Maou, 1);
    // Slot 0 began at 1, so this sighting makes it 2, but it sets no mark.
    EXPECT_EQ(SDM::characterDataCnt[0], 2);
    EXPECT_FALSE(SDM::characterisChecks[0]);
    // 65535 is the most a 16-bit count holds. One more would wrap to 0, so the count stays and
    // nothing is written.
    SDM::characterDataCnt[17] = 65535;
    writes = 0;
    SDM::SaveCharacterCntUp(CID::Slime, 1);
    EXPECT_EQ(SDM::characterDataCnt[17], 65535);
    EXPECT_EQ(writes, 0);
}

TEST_F(SaveDataManagerTest, ChallengeClearsAndShopLevels) {
    SDM::SaveDataInitialize();
    using SCT = Constants::ShopChallengeType;
    SDM::SaveChallengeClear(Constants::ChallengeMode::OneMugen);
    EXPECT_EQ(SDM::challengeClearStage[4], 1);
    EXPECT_TRUE(SDM::isChallengeCleared(Constants::ChallengeMode::OneMugen));
    EXPECT_FALSE(SDM::isChallengeCleared(Constants::ChallengeMode::OneFiveMin));
    // A clear count is one byte. At 255 it stays put, because wrapping to 0 would make the mode
    // read as not cleared.
    SDM::challengeClearStage[4] = 255;
    SDM::SaveChallengeClear(Constants::ChallengeMode::OneMugen);
    EXPECT_EQ(SDM::LoadChallengeClearCnt(Constants::ChallengeMode::OneMugen), 255);

    SDM::LvupToChallengeSkill(SCT::PodHPUp, 3);
    SDM::LvupToChallengeSkill(SCT::PodHPUp, 2);
    EXPECT_EQ(SDM::LoadToChallengeSkill(SCT::PodHPUp), 3);
    // Raising ignores a level below the present one, so going from 3 to 2 needs the separate call
    // for lowering.
    SDM::LvdownToChallengeSkill(SCT::PodHPUp, 2);
    EXPECT_EQ(SDM::LoadToChallengeSkill(SCT::PodHPUp), 2);
    EXPECT_EQ(File()["ChallengeSkill"]["value"][18], 2);
}

TEST_F(SaveDataManagerTest, PrevAreaOutOfRangeReadsAsOne) {
    SDM::SaveDataInitialize();
    // Areas 1 to 8 come back as given, while 0 and 9, just outside on both sides, read as 1.
    for (auto [stored, read] : {std::pair<uint8_t, uint8_t>{9, 1}, {0, 1}, {8, 8}, {3, 3}}) {
        SDM::SaveToPrevArea(stored);
        EXPECT_EQ(SDM::LoadToPrevArea(), read) << int(stored);
    }
}

TEST_F(SaveDataManagerTest, InterstitialCounterStopsAtItsCeiling) {
    SDM::SaveDataInitialize();
    SDM::InterStitialADCounter();
    EXPECT_FALSE(SDM::InterStitialADCheck());
    SDM::InterStitialADCounter();
    SDM::InterStitialADCounter();
    // Three calls leave the counter at 2, the value at which the check becomes true; at 1 it was
    // still false. Only the reset takes it back.
    EXPECT_EQ(SDM::fightTOLVEXCnt, 2);
    EXPECT_TRUE(SDM::InterStitialADCheck());
    SDM::InterStitialADCounterReset();
    EXPECT_FALSE(SDM::InterStitialADCheck());
}

// A write that fails is logged, and the file keeps the last state that was written whole.
TEST_F(SaveDataManagerTest, FailedWriteKeepsThePreviousFile) {
    struct Case {
        const char* name;
        std::function<void()> breakWrites;
    };
    // The first case makes the hook report a failure. The second puts a directory where the
    // temporary file would go, so the failure comes from the file system itself.
    const std::vector<Case> cases = {
        {"full disk", [] { engine::Files::SetWriteFault([](const std::string&) { return true; }); }},
        {"temporary file blocked", [] { std::filesystem::create_directory(FilePath() + ".tmp"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The breakage of the previous case is undone first, because Restart() has to write a
        // fresh file of defaults. This also drops the counting hook from SetUp().
        engine::Files::SetWriteFault(nullptr);
        std::filesystem::remove(FilePath());
        std::filesystem::remove_all(FilePath() + ".tmp");
        Restart();
        SDM::GotMagicPower(100);
        SDM::SaveBGMVolume(0.5f);
        // The state to be preserved already holds two changes, money 100 and volume 0.5, so
        // falling back to defaults would be noticed.
        const std::string before = FileText();

        c.breakWrites();
        h.ClearLogs();
        SDM::GotMagicPower(900);
        SDM::SaveToClearStage(1, 1, CS::Clear);
        EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "SaveFile: cannot save \"CurrentMoney\""));
        // The text must be identical, so a failed save may not leave a shortened or half-written
        // file behind.
        EXPECT_EQ(FileText(), before);
        EXPECT_EQ(SDM::CurrentMoney(), 1000u);  // the game plays on with the new amount

        engine::Files::SetWriteFault(nullptr);
        std::filesystem::remove_all(FilePath() + ".tmp");
        Restart();
        // Memory had reached 1000, but the 900 and the stage clear did not reach the disk, so a
        // restart returns to the last good file with 100 and no clear.
        EXPECT_EQ(SDM::CurrentMoney(), 100u);
        EXPECT_FLOAT_EQ(SDM::LoadBGMVolume(), 0.5f);
        EXPECT_EQ(SDM::LoadToClearStage(1, 1), CS::None);
    }
}
