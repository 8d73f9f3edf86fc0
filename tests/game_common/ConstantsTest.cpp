/*
 * Checks the small lookups of Constants against tables of expected values, then the weighted draw
 * of a monster in both battle modes. Several functions read global state, namely the clear-story
 * flag, the platform setting, the save data and the challenge levels, so the tests set that state
 * before they ask. The draws are made predictable by a scripted random source whose values are
 * listed in the order the calls use them.
 */
#include <memory>

#include "game_common/CommonTest.h"
#include "engine/core/Random.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/state/Constants.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"

using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using CM = Constants::ChallengeMode;

// Adds nothing of its own; it gives the tests below their own suite name on top of the common
// reset.
class ConstantsTest : public CommonTest {};

// Only stage 5 depends on the flag here: story 3 without it and 4 with it, while stage 1 stays 1
// either way. Stages without a story, and the out-of-range 0 and 6, answer 100.
TEST_F(ConstantsTest, StagenoToStorynoByStageAndClearStory) {
    struct Case {
        uint8_t stage;
        bool clearStory;
        uint8_t story;
    };
    for (Case c : {Case{1, false, 1}, Case{2, false, 100}, Case{3, false, 2}, Case{4, false, 100}, Case{5, false, 3},
                   Case{5, true, 4}, Case{1, true, 1}, Case{0, false, 100}, Case{6, false, 100}}) {
        // The flag is global and would carry over from the row that sets it, so each row starts by
        // taking it back.
        Main::isClearStoryStart = false;
        if (c.clearStory) Main::ClearStoryStartSet();
        EXPECT_EQ(Constants::StagenoToStoryno(c.stage), c.story) << "stage " << int(c.stage) << " clear " << c.clearStory;
    }
}

// Height depends on the figure and on the point: the Slime stands at 2.6 on battle point 8 but at
// 2.7 on point 9. The two fields have separate values.
TEST_F(ConstantsTest, BattleAndStoryFieldY) {
    struct Case {
        CID cid;
        int point;
        float battle, story;
    };
    for (Case c : {Case{CID::Knight, 0, 2.77f, 2.37f}, Case{CID::Slime, 8, 2.6f, 3.2f}, Case{CID::Slime, 9, 2.7f, 2.8f},
                   Case{CID::Dragon, -1, 3.29f, 3.39f}, Case{CID::Manager2, 4, 3.88f, 3.98f},
                   Case{CID::OtherObjStep, 2, 1.8f, 1.65f}, Case{CID::Hatena, 1, 2.775f, 2.5f}}) {
        EXPECT_NEAR(Constants::GetBattleFieldY(c.cid, c.point), c.battle, 1e-5) << static_cast<int>(c.cid) << "@" << c.point;
        EXPECT_NEAR(Constants::GetStoryFieldY(c.cid, c.point), c.story, 1e-5) << static_cast<int>(c.cid) << "@" << c.point;
    }
}

TEST_F(ConstantsTest, AreaNames) {
    EXPECT_EQ(Constants::GetAreaName(0), "");
    EXPECT_EQ(Constants::GetAreaName(1), "魔王的迷宫");
    EXPECT_EQ(Constants::GetAreaName(5), "奥斯特温峡谷");
    EXPECT_EQ(Constants::GetAreaName(8), "柯尔塔王国宫殿");
    EXPECT_EQ(Constants::GetAreaName(9), "");
}

TEST_F(ConstantsTest, StageLookups) {
    // The results fit five stages to an area: (8 - 1) * 5 + 5 = 40. Area 0 with stage 2 gives -3,
    // which wraps to 256 - 3 = 253.
    EXPECT_EQ(Constants::GetStageCnt(1, 1), 1);
    EXPECT_EQ(Constants::GetStageCnt(8, 5), 40);
    EXPECT_EQ(Constants::GetStageCnt(0, 2), 253);  // computed in 8 bits

    struct Item {
        int area, stage;
        CID id;
    };
    // The last three rows are stages without an item, which answer CID::None.
    for (Item c : {Item{1, 5, CID::Golem}, Item{2, 5, CID::Fighter}, Item{3, 1, CID::Witch}, Item{3, 5, CID::Healer},
                   Item{4, 3, CID::Dragon}, Item{4, 5, CID::Wizard}, Item{6, 5, CID::Brave}, Item{5, 5, CID::None},
                   Item{8, 5, CID::None}, Item{1, 4, CID::None}})
        EXPECT_EQ(Constants::GetItemTypeID(c.area, c.stage), c.id) << c.area << "-" << c.stage;

    // Only the first element spells out std::pair; the list takes its type from it, so it has to
    // stay first. None and the unlisted value 519 share slot 1 with Brave.
    for (auto [st, slot] : {std::pair{ST::Brave, 1}, {ST::None, 1}, {ST::Wizard, 2}, {ST::Healer, 3}, {ST::Fighter, 4},
                            {ST::Manager, 5}, {ST::Queen, 6}, {static_cast<ST>(519), 1}})
        EXPECT_EQ(Constants::GetBravePartyArrayIndex(st), slot) << static_cast<int>(st);

    // A mode outside the named ones, here 4, gives 0.
    for (auto [mode, no] : {std::pair{CM::OneFiveMin, 1}, {CM::OneMugen, 4}, {CM::TwoMugen, 8}, {static_cast<CM>(4), 0}})
        EXPECT_EQ(Constants::GetChallengeModeToNo(mode), no) << static_cast<int>(mode);
}

TEST_F(ConstantsTest, SkillDelaysAndIdleLength) {
    EXPECT_EQ(Constants::SKILL_DELAY_TIME_BRAVE, 3900);
    EXPECT_EQ(Constants::SKILL_DELAY_TIME_WIZARD, 3600);
    EXPECT_EQ(Constants::SKILL_DELAY_TIME_HEALER, 1800);
    EXPECT_EQ(Constants::SKILL_DELAY_TIME_QUEEN, 3900);
    // Asked before the platform is changed, so this covers the harness's own setting; of the two
    // editors tried below, only the Windows one shortens the time to 5.
    EXPECT_EQ(Constants::GetIdleTypeToSeconds(), 3600);
    engine::Settings::Get().platform = engine::RuntimePlatform::WindowsEditor;
    EXPECT_EQ(Constants::GetIdleTypeToSeconds(), 5);
    engine::Settings::Get().platform = engine::RuntimePlatform::OSXEditor;
    EXPECT_EQ(Constants::GetIdleTypeToSeconds(), 3600);
}

// The monster a new food becomes: list positions weighted, not monsters.
TEST_F(ConstantsTest, RandomPlayerCharacterIdInNormalBattle) {
    // The unlocked recipes decide which monsters take part, so the save data is reset before the
    // first draw.
    SaveDataManager::SaveDataInitialize();
    struct Draw {
        double value;
        CID expected;
    };
    // Loads all values of a batch into one new source, then makes one call per value. This relies
    // on each call using exactly one random number; a second one would shift the rest of the
    // batch.
    auto run = [](std::vector<Draw> draws) {
        std::vector<double> values;
        for (auto& d : draws) values.push_back(d.value);
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(values));
        for (auto& d : draws) EXPECT_EQ(Constants::RandomPlayerCharacterID(), d.expected) << d.value;
    };
    // Three monsters: 4, 3, 3 in ten.
    run({{0.0, CID::Slime}, {0.39, CID::Slime}, {0.4, CID::Skelton}, {0.69, CID::Skelton}, {0.7, CID::Kinoko}, {0.99, CID::Kinoko}});
    // Golem and Dragon unlocked, Witch not: the fifth position (weight 2 of 14) is the Dragon.
    SaveDataManager::lecipeData[4] = 1;
    // With slots 4 and 6 set and 5 left alone, the weights are 4, 3, 3, 2, 2, in total 14. The
    // Golem covers 10 to 12 and the Dragon 12 to 14, so 11.9 and 12.1 test both sides of that
    // border.
    SaveDataManager::lecipeData[6] = 1;
    run({{11.9 / 14, CID::Golem}, {12.1 / 14, CID::Dragon}, {13.9 / 14, CID::Dragon}, {0.0, CID::Slime}});
}

// Challenge mode draws from the challenge levels, so the fixture folder must be set before the
// table is loaded, and the mode switched before the first draw.
TEST_F(ConstantsTest, RandomPlayerCharacterIdInChallengeBattle) {
    UseFixtures();
    ChaLvupData::Load();
    Main::SetChallengeBattle();
    // Equal weights of 7 make 21: 0.32 * 21 = 6.72 falls in the first seven, 0.34 * 21 = 7.14 in
    // the second and 0.99 * 21 = 20.79 in the third.
    engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{0.32, 0.34, 0.99}));
    EXPECT_EQ(Constants::RandomPlayerCharacterID(), CID::Slime);
    EXPECT_EQ(Constants::RandomPlayerCharacterID(), CID::Skelton);
    EXPECT_EQ(Constants::RandomPlayerCharacterID(), CID::Kinoko);
    // GolemUp unlocks the Golem: weights 7, 7, 7, 2.
    ChaLvupData::LvUp(Constants::SkillChallengeType::GolemUp);
    // The total is now 23 and the first three monsters end at 21, so 20.9 still gives the Kinoko
    // and 21.1 the Golem. A new source is needed because the three values above are used up.
    engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{20.9 / 23, 21.1 / 23}));
    EXPECT_EQ(Constants::RandomPlayerCharacterID(), CID::Kinoko);
    EXPECT_EQ(Constants::RandomPlayerCharacterID(), CID::Golem);
}
