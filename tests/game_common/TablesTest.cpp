/*
 * Checks the lookups and formulas that turn the balance tables into game values, on fixture tables
 * small enough to work out by hand. SetUp loads the tables and resets the save; a test then sets
 * saved levels, raises challenge skills or switches to a challenge battle, and reads the derived
 * numbers. Tables, levels and wave progress are static and shared, so the order of calls within a
 * test counts, and later expectations often build on levels set earlier. The fixtures also hold
 * broken rows, whose errors are logged while loading and read back by the tests.
 */
#include <memory>
#include <set>

#include "game_common/CommonTest.h"
#include "engine/core/Random.h"
#include "game/common/tables/CharacterStatus.h"
#include "game/common/tables/ChaLvupData.h"
#include "game/common/tables/ChaShopData.h"
#include "game/common/tables/ChaSpawnData.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/Main.h"
#include "game/common/tables/PowerUpData.h"
#include "game/common/state/SaveDataManager.h"

using CID = Constants::CharacterID;
using ST = Constants::SkillType;
using SCT = Constants::SkillChallengeType;
using PT = Constants::PowerupType;
using ShopT = Constants::ShopChallengeType;
using CM = Constants::ChallengeMode;

class TablesTest : public CommonTest {
protected:
    // The fixtures are chosen before the loads, which would otherwise read other tables. The
    // challenge waves are not loaded here, because StageLoad takes them in one mode at a time, in
    // the tests themselves.
    void SetUp() override {
        UseFixtures();
        SaveDataManager::SaveDataInitialize();
        CharacterStatus::Load();
        EnemySpawnData::Load();
        PowerUpData::Load();
        ChaLvupData::Load();
        ChaShopData::Load();
    }
    // Replaces the random source with fixed draws between 0 and 1, so a test can choose which side
    // of a weight or range a draw falls on.
    static void Script(std::vector<double> values) {
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::move(values)));
    }
    // Raises a skill step by step from its present level, as the game does. It adds, unlike the
    // Lvup calls of SaveDataManager in these tests, which set a level.
    static void LevelUp(SCT s, int times) {
        for (int i = 0; i < times; ++i) ChaLvupData::LvUp(s);
    }
};

// ----- figure status -----

TEST_F(TablesTest, StatusRowsByFigureAndRank) {
    // The Wizard has one row for both ranks, found as the same object. Two null pointers would
    // also be equal, which the next line rules out.
    EXPECT_EQ(CharacterStatus::GetStatus(CID::Wizard, 3), CharacterStatus::GetStatus(CID::Wizard, 1));
    ASSERT_NE(CharacterStatus::GetStatus(CID::Wizard, 1), nullptr);
    EXPECT_EQ(CharacterStatus::GetStatus(CID::Wizard, 1)->ATK, 55);
    // Null is the answer for a figure without a row and for a rank outside 1 to 3, so a caller has
    // to check before reading.
    EXPECT_EQ(CharacterStatus::GetStatus(CID::Potion, 1), nullptr);
    EXPECT_EQ(CharacterStatus::GetStatus(CID::Slime, 0), nullptr);
    EXPECT_EQ(CharacterStatus::GetStatus(CID::Slime, 4), nullptr);
    const Status* slime = CharacterStatus::GetStatus(CID::Slime, 1);
    ASSERT_NE(slime, nullptr);
    EXPECT_EQ(slime->Name, "スライム");
    EXPECT_EQ(slime->AtkPatterns, (std::vector<int>{10, 20, 30}));
    // The x and y offsets stand in separate columns and are joined by position: the first x with
    // the first y, and so on.
    EXPECT_EQ(slime->HitEffectPoss, (std::vector<engine::Vector2>{{0.1f, 0.3f}, {-0.2f, 0.4f}}));
}

TEST_F(TablesTest, StatusPatternGuards) {
    // No name: zero timings and still one zero hit-effect offset.
    const Status* nameless = CharacterStatus::GetStatus(CID::Knight, 1);
    ASSERT_NE(nameless, nullptr);
    // The lists keep their shape, three timings and one offset, even when the row fills in
    // nothing.
    EXPECT_EQ(nameless->AtkPatterns, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(nameless->HitEffectPoss, (std::vector<engine::Vector2>{{0, 0}}));
    const Status* noEffect = CharacterStatus::GetStatus(CID::Knight, 2);
    ASSERT_NE(noEffect, nullptr);
    EXPECT_EQ(noEffect->HitEffectPoss, (std::vector<engine::Vector2>{{0, 0}}));

    // A bad pattern, too few y offsets, a rank past the array or a wrong kind of value skips
    // that row only; the rows after it load.
    for (int rank : {3, 4, 5}) EXPECT_EQ(CharacterStatus::GetStatus(CID::Knight, rank), nullptr) << rank;
    // These messages were logged by the load in SetUp. Each broken row is reported with its own
    // number and cause, so a designer can find it in the table.
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"Status\": row 11 has an AtkPattern part \"x\""));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"Status\": row 12 has fewer HitEffectY parts"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"Status\": row 13 has the Rank 9"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"Status\": row 14 cannot be read"));
    const Status* warrior = CharacterStatus::GetStatus(CID::Warrior, 1);
    ASSERT_NE(warrior, nullptr);
    EXPECT_EQ(warrior->HitEffectPoss, (std::vector<engine::Vector2>{{0.5f, 0.25f}}));
}

// Outside a challenge the saved merge level picks the status row; in a challenge battle the
// level-ups of that battle do.
TEST_F(TablesTest, CurrentStrengthFollowsTheMergeLevel) {
    EXPECT_EQ(CharacterStatus::GetHP(CID::Slime), 100);
    EXPECT_EQ(CharacterStatus::GetDPS(CID::Slime), 10);  // 10.9 truncated
    EXPECT_EQ(CharacterStatus::GetHP(CID::Golem), 0);    // locked
    // A locked monster has no health but still a DPS of 1, not 0.
    EXPECT_EQ(CharacterStatus::GetDPS(CID::Golem), 1);
    // The Knight has status rows, as the test above shows, but no current data.
    EXPECT_EQ(CharacterStatus::GetCurrentData(CID::Knight), nullptr);
    SaveDataManager::LvupToPowerup(PT::SlimeMergeUp, 2);
    EXPECT_EQ(CharacterStatus::GetHP(CID::Slime), 200);
    // The Slime's 200 is the top although the Dragon's row has 700: locked monsters do not count.
    EXPECT_EQ(CharacterStatus::GetMonsterTopHP(), 200);

    Main::SetChallengeBattle();  // challenge merge cap 1 for every monster, challenge columns
    // The saved merge level 2 no longer matters. The Slime is back at its first rank with the
    // challenge value 120, and the Dragon answers 900 though it is still locked in the save.
    EXPECT_EQ(CharacterStatus::GetHP(CID::Slime), 120);
    EXPECT_EQ(CharacterStatus::GetDPS(CID::Slime), 12);
    EXPECT_EQ(CharacterStatus::GetHP(CID::Dragon), 900);
}

TEST_F(TablesTest, MultipliersAndSummonedMembers) {
    SaveDataManager::LvupToPowerup(PT::SlimeBasePowUp, 3);
    // The multiplier belongs to the one monster that was powered up; a figure without such a
    // power-up answers 1, which changes nothing.
    EXPECT_FLOAT_EQ(CharacterStatus::GetBaseUp(CID::Slime), 8);
    EXPECT_FLOAT_EQ(CharacterStatus::GetBaseUp(CID::Knight), 1);

    // Unlocks the Dragon directly in the save. The summoned members take their strength from the
    // strongest monster, so the numbers below follow from this line: the Fighter's health is 2.5 *
    // 700 = 1750, the Manager's 4 * 700 = 2800.
    SaveDataManager::lecipeData[6] = 1;  // the Dragon (DPS 70, HP 700) is the strongest
    EXPECT_EQ(CharacterStatus::GetManagerPow(), 5);
    EXPECT_EQ(CharacterStatus::GetFighterPow(), 8);
    EXPECT_EQ(CharacterStatus::GetFighterHP(), 1750);
    EXPECT_EQ(CharacterStatus::GetManagerrHP(), 2800);

    Main::SetChallengeBattle();
    LevelUp(SCT::SkillManager, 3);
    EXPECT_EQ(CharacterStatus::GetManagerPow(), 10);
    // In a challenge the base is the Dragon's 900, and level 3 gives five times that.
    EXPECT_EQ(CharacterStatus::GetManagerrHP(), 4500);
    LevelUp(SCT::SkillFighter, 2);
    EXPECT_EQ(CharacterStatus::GetFighterPow(), 10);  // 8 * 1.2 rounded up
    // Level 2 gives 3 * 900; the third level below gives 3.5 * 900 = 3150.
    EXPECT_EQ(CharacterStatus::GetFighterHP(), 2700);
    LevelUp(SCT::SkillFighter, 1);
    EXPECT_EQ(CharacterStatus::GetFighterPow(), 12);  // 8 * 1.4 rounded up
    EXPECT_EQ(CharacterStatus::GetFighterHP(), 3150);

    EXPECT_FLOAT_EQ(CharacterStatus::GetChallengeModeBaseUp(CID::Slime), 1);
    LevelUp(SCT::SlimeUp, 4);
    EXPECT_FLOAT_EQ(CharacterStatus::GetChallengeModeBaseUp(CID::Slime), 1.6f);
    // The Slime's level-up must not leak into the attack factor shared by the monsters, which
    // stays at 1.
    EXPECT_FLOAT_EQ(CharacterStatus::GetChallengeMonsterAtkUp(), 1);
}

TEST_F(TablesTest, SkillDamage) {
    // The two draws lie at the bottom and just under the top of the range, so the Fighter's damage
    // is tried at both ends.
    Script({0.0, 0.9999999});
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Healer, true), 0);
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Manager, true), 0);
    // Monsters 1-5 at DPS 10: c is 5 or 6, the damage 4 for every draw.
    SaveDataManager::lecipeData[4] = SaveDataManager::lecipeData[5] = 1;
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Fighter, true), 4);
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Fighter, true), 4);
    // On the heroes' side the Wizard hits with its attack, the Brave with 1.5 times its rank-2 attack.
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Wizard, false), 55);
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Brave, false), 151);
    // Brave: 2 x top DPS 10 = 20, times 0.6666 rounded up.
    Script({0.0});
    EXPECT_EQ(CharacterStatus::GetSkillDamage(ST::Brave, true), 14);
}

// ----- stage waves -----

TEST_F(TablesTest, StageRecordsBySlot) {
    EXPECT_EQ(EnemySpawnData::StageAreaData.size(), 49u);
    // Compares addresses: GetEnemys answers the stored record itself and not a copy. The index
    // follows from (8 - 1) * 5 + 5 = 40. For stage 10-5 the same sum is 50, past the last index
    // 48, and that row is reported below.
    EXPECT_EQ(&EnemySpawnData::GetEnemys(8, 5), &EnemySpawnData::StageAreaData[40]);
    EXPECT_EQ(EnemySpawnData::GetEnemys(8, 5).ENa1, CID::Lancer);
    EXPECT_EQ(EnemySpawnData::GetClearBonus(9, 3), 43u);  // an extra slot
    // 7 is the bonus of the fixture row with Area 0, so finding it in a record would mean the row
    // had been stored somewhere.
    for (const auto& rec : EnemySpawnData::StageAreaData) EXPECT_NE(rec.ClearBonus, 7u);  // Area 0 goes nowhere
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"EnemySpawns\": row 4 names the stage 10-5"));

    EXPECT_FLOAT_EQ(EnemySpawnData::GetSpawnTime(1, 1), 5.5f);
    EXPECT_EQ(EnemySpawnData::GetBossCnt(1, 1), 2);
    EXPECT_EQ(EnemySpawnData::GetIdleMP(1, 1), 50u);
    EXPECT_EQ(EnemySpawnData::ClearGotMP(1, 1), 300);
    EXPECT_EQ(EnemySpawnData::ClearTime(1, 1), 90);
    EXPECT_EQ(EnemySpawnData::GetMaxWave(1, 1), 99);
    EXPECT_TRUE(EnemySpawnData::GetisThisStageSpawnEnemy(1, 1, CID::Archer));
    EXPECT_FALSE(EnemySpawnData::GetisThisStageSpawnEnemy(1, 1, CID::Rider));
    const EnemySpawns& rec = EnemySpawnData::GetEnemys(1, 1);
    EXPECT_TRUE(rec.isEnable(3));
    EXPECT_FALSE(rec.isEnable(4));
    // A number beyond the hero slots is answered with false and does not read past the record.
    EXPECT_FALSE(rec.isEnable(11));
    EXPECT_EQ(rec.GetRank(1), 3);
    // Slot 0 stands for no hero and has the rank 1 as its fallback.
    EXPECT_EQ(rec.GetRank(0), 1);
}

TEST_F(TablesTest, OrdinaryWavesDrawByWeight) {
    // The position is the hero's number and the value its weight; position 0 means no hero. The
    // weights 3 and 1 add up to 4, so hero 2 takes the draws below 0.75.
    const auto& pers = EnemySpawnData::GetEnemys(1, 1).GetPers();
    EXPECT_EQ(pers, (std::vector<uint8_t>{0, 0, 3, 1, 0, 0, 0, 0, 0, 0, 0}));
    // Times the total of 4, the draw 0.74 gives 2.96, still within the first 3, while 0.76 gives
    // 3.04 and falls to hero 3. The two draws close to 0.75 pin the border.
    Script({0.0, 0.26, 0.74, 0.76});
    std::vector<uint8_t> drawn;
    for (int i = 0; i < 4; ++i) drawn.push_back(KUtil::ArrayGetRandom(pers));
    EXPECT_EQ(drawn, (std::vector<uint8_t>{2, 2, 2, 3}));
    // A stage without a row never yields a hero.
    EXPECT_EQ(KUtil::ArrayGetRandom(EnemySpawnData::GetEnemys(2, 2).GetPers()), 0);
}

// ----- power-ups -----

TEST_F(TablesTest, PowerupPricesAndLevels) {
    EXPECT_EQ(PowerUpData::GetLv(PT::SlimeMergeUp), 0u);
    EXPECT_EQ(PowerUpData::BuyToCost(PT::SlimeMergeUp), 500u);
    // The Slime starts at merge level 1 although its saved level is 0, so the next one is 2. An
    // ordinary power-up at level 0 answers 1.
    EXPECT_EQ(PowerUpData::GetNextLv(PT::SlimeMergeUp), 2u);
    EXPECT_EQ(PowerUpData::GetDescription(PT::SlimeMergeUp), "s1");

    // Locked Golem: never for sale, however much magic power.
    SaveDataManager::GotMagicPower(999999999);
    // This is -1 held in an unsigned 32-bit number, the mark of a locked monster. Code that
    // compares levels must treat it apart, since it is larger than any real level.
    EXPECT_EQ(PowerUpData::GetLv(PT::GolemMergeUp), 4294967295u);
    // The largest signed 32-bit value serves as a price that cannot be met, well above the power
    // granted here.
    EXPECT_EQ(PowerUpData::BuyToCost(PT::GolemMergeUp), 2147483647u);
    EXPECT_FALSE(PowerUpData::isBuyPowerup(PT::GolemMergeUp));

    // The last level costs nothing and shows the maxed text.
    SaveDataManager::LvupToPowerup(PT::RespawnTimeCut, 9);
    EXPECT_EQ(PowerUpData::BuyToCost(PT::RespawnTimeCut), 0u);
    // A price of 0 means that nothing is left to buy, so the purchase is refused and not given
    // away.
    EXPECT_FALSE(PowerUpData::isBuyPowerup(PT::RespawnTimeCut));
    EXPECT_EQ(PowerUpData::GetDescription(PT::RespawnTimeCut), "この能力は\r\n最大まで育っています");
    SaveDataManager::LvupToPowerup(PT::RespawnTimeCut, 1);
    EXPECT_EQ(PowerUpData::BuyToCost(PT::RespawnTimeCut), 200u);
    EXPECT_TRUE(PowerUpData::isBuyPowerup(PT::RespawnTimeCut));
    // Leaves 199 of the power granted above, one short of the price of 200.
    SaveDataManager::UseMagicPower(999999999 - 199);
    EXPECT_FALSE(PowerUpData::isBuyPowerup(PT::RespawnTimeCut));
    // A level past the table gets the unreachable price and not 0, so it differs from the maxed
    // level.
    EXPECT_EQ(PowerUpData::CheckLvCost(PowerUpData::dataRespawnTimeCut, 10), 2147483647u);
}

// Each level's price and value, up to the last level: level 8 buys the ninth at Lv9.
TEST_F(TablesTest, PowerupPriceAndValueAtEveryLevelBoundary) {
    // With this much power the answer of isBuyPowerup hangs on the price alone, which the loop
    // relies on when it compares it with c.price != 0.
    SaveDataManager::GotMagicPower(999999999);
    struct Case {
        uint32_t level;
        uint32_t price;
        float respawn;
    };
    // The time falls by half a second a level: 10 - 0.5 * 9 = 5.5 at the last one. Levels 7, 8 and
    // 9 cover the step from priced to maxed.
    for (Case c : {Case{0, 100, 10}, Case{1, 200, 9.5f}, Case{7, 800, 6.5f}, Case{8, 900, 6}, Case{9, 0, 5.5f}}) {
        SCOPED_TRACE(c.level);
        SaveDataManager::LvupToPowerup(PT::RespawnTimeCut, c.level);
        EXPECT_EQ(PowerUpData::BuyToCost(PT::RespawnTimeCut), c.price);
        EXPECT_EQ(PowerUpData::CheckLvCost(PowerUpData::dataRespawnTimeCut, c.level), c.price);
        EXPECT_EQ(PowerUpData::isBuyPowerup(PT::RespawnTimeCut), c.price != 0);
        EXPECT_FLOAT_EQ(PowerUpData::GetRespawnTime(), c.respawn);
        // The next level is plain counting. At level 9 it answers 10 though that level cannot be
        // bought, so it is no sign that a purchase is possible.
        EXPECT_EQ(PowerUpData::GetNextLv(PT::RespawnTimeCut), c.level + 1);
    }
}

// A merge-up never leads past MARGE_MAX, even when the table prices it.
TEST_F(TablesTest, MergeUpAtTheCapIsMaxed) {
    // The row is kept and the fault is only a warning; the cap is enforced later, when the price
    // is asked.
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "the merge-up 17 has a price for merge level 4"));
    SaveDataManager::LvupToPowerup(PT::SkeltonMergeUp, 2);
    EXPECT_EQ(PowerUpData::BuyToCost(PT::SkeltonMergeUp), 1000u);
    SaveDataManager::LvupToPowerup(PT::SkeltonMergeUp, 3);
    EXPECT_EQ(PowerUpData::BuyToCost(PT::SkeltonMergeUp), 0u);
    EXPECT_EQ(PowerUpData::GetDescription(PT::SkeltonMergeUp), PowerUpData::maxMessage);
    // The cap has to hold for levels above it as well, not just for the exact value 3.
    SaveDataManager::LvupToPowerup(PT::SkeltonMergeUp, 7);  // a corrupt save
    EXPECT_EQ(PowerUpData::BuyToCost(PT::SkeltonMergeUp), 0u);
}

TEST_F(TablesTest, RespawnTimeAndPotHealth) {
    SaveDataManager::LvupToPowerup(PT::RespawnTimeCut, 2);
    // 10 - 2 * 0.5 seconds.
    EXPECT_FLOAT_EQ(PowerUpData::GetRespawnTime(), 9);
    EXPECT_EQ(PowerUpData::GetMaxHP(), 1000);  // 1000.9 truncated

    Main::SetChallengeBattle();
    LevelUp(SCT::FoodRespawn, 2);
    SaveDataManager::LvupToChallengeSkill(ShopT::FoodSpawnSpd, 4);
    // A challenge starts from 25 seconds. Each food level-up takes off 1 and each shop level 0.5:
    // 25 - 2 - 2 = 21.
    EXPECT_FLOAT_EQ(PowerUpData::GetRespawnTime(), 21);
    // LevelUp adds 8 to the 2 levels above, which makes 10, while the shop level is set to 30
    // outright.
    LevelUp(SCT::FoodRespawn, 8);
    SaveDataManager::LvupToChallengeSkill(ShopT::FoodSpawnSpd, 30);
    // A respawn time of 0 must not occur, so the result is held at the minimum.
    EXPECT_GT(PowerUpData::GetRespawnTime(), 0);  // 25 - 10 - 15 would be 0
    EXPECT_FLOAT_EQ(PowerUpData::GetRespawnTime(), PowerUpData::CHALLENGE_RESPAWN_TIME_MIN);

    LevelUp(SCT::PotHP, 1);
    SaveDataManager::LvupToChallengeSkill(ShopT::PodHPUp, 2);
    EXPECT_EQ(PowerUpData::GetMaxHP(), 3000);
}

// ----- challenge level-ups -----

TEST_F(TablesTest, LevelUpListStopsAtTheEmptySkill) {
    // The list ends at the row with the empty skill. The heal and speed cards are kept apart from
    // it and are reached through their own getters below.
    std::vector<SCT> offered(ChaLvupData::cSkillNo.begin(), ChaLvupData::cSkillNo.end());
    EXPECT_EQ(offered, (std::vector<SCT>{SCT::SlimeUp, SCT::GolemUp, SCT::SkillFighter, SCT::SkillHealer, SCT::SkillWizard,
                                         SCT::SkillBrave, SCT::SkillManager, SCT::SkillQueen, SCT::FoodRespawn, SCT::PotHP,
                                         SCT::GameSpeedUp, SCT::DragonUp}));
    EXPECT_EQ(ChaLvupData::GetAnotherSkillPotHPHeal().Lv1, "heal");
    EXPECT_EQ(ChaLvupData::GetAnotherSkillSummonSpdUp().Lv1, "speed");
    // A skill outside the list has no card, so selectSkill answers null and LvUp further down
    // leaves it at 0.
    EXPECT_EQ(ChaLvupData::selectSkill(SCT::WitchUp), nullptr);
    EXPECT_EQ(ChaLvupData::CLvMax(SCT::SlimeUp), 4);
    EXPECT_EQ(ChaLvupData::CLvMax(SCT::FoodRespawn), 10);
    EXPECT_EQ(ChaLvupData::CLvMax(SCT::DragonUp), 3);  // the highest non-empty level

    // LvUp answers the level reached. The heal card has none and stays at 0, but it is still
    // remembered as the last choice.
    EXPECT_EQ(ChaLvupData::LvUp(SCT::PotHPHeal), 0);
    EXPECT_EQ(ChaLvupData::prevLvupSkillType, SCT::PotHPHeal);
    EXPECT_EQ(ChaLvupData::LvUp(SCT::GameSpeedUp), 1);
    EXPECT_FLOAT_EQ(ChaLvupData::GameSpeedUp(), 1.3f);
    EXPECT_EQ(ChaLvupData::LvUp(SCT::WitchUp), 0);  // not in the list
    LevelUp(SCT::SkillFighter, 3);
    EXPECT_TRUE(ChaLvupData::isFighterLifeLong());
    // Clears the levels of a battle. The speed factor must fall back with them, or the next battle
    // would start faster.
    ChaLvupData::LvInitialize();
    EXPECT_EQ(ChaLvupData::LvCheck(SCT::SkillFighter), 0);
    EXPECT_FLOAT_EQ(ChaLvupData::GameSpeedUp(), 1.0f);
}

TEST_F(TablesTest, ChallengeMergeCaps) {
    // Each row is one skill level with what follows from it. The Golem has to be won first, so its
    // cap runs 1, 1, 2, 3 and stays at 3; the Slime is there from the start and is one level ahead
    // until the same cap. The status bonus is the level minus 3.
    struct Case {
        int level, golemCap, slimeCap, golemStatusUp;
    };
    for (Case c : {Case{0, 1, 1, -3}, Case{1, 1, 2, -2}, Case{2, 2, 3, -1}, Case{3, 3, 3, 0}, Case{4, 3, 3, 1}}) {
        // LevelUp adds to the present level, so each row must start again from 0.
        ChaLvupData::LvInitialize();
        LevelUp(SCT::GolemUp, c.level);
        LevelUp(SCT::SlimeUp, c.level);
        EXPECT_EQ(ChaLvupData::MargeLv(CID::Golem), c.golemCap) << c.level;
        EXPECT_EQ(ChaLvupData::MargeLv(CID::Slime), c.slimeCap) << c.level;
        EXPECT_EQ(ChaLvupData::MonsterStatusUpSkillLv(CID::Golem), c.golemStatusUp) << c.level;
        EXPECT_EQ(ChaLvupData::isSpawn(CID::Golem), c.level > 0) << c.level;
    }
    EXPECT_FALSE(ChaLvupData::isSpawn(CID::Slime));
    EXPECT_EQ(ChaLvupData::MargeLv(CID::Knight), 1);
    // The loop's last row still applies: the Golem is at level 4 with the cap 3. Rank 2 may
    // therefore merge, while rank 3 is at the top.
    EXPECT_TRUE(ChaLvupData::MargeCheck(CID::Golem, 2, false));
    EXPECT_FALSE(ChaLvupData::MargeCheck(CID::Golem, 3, true));
    EXPECT_TRUE(ChaLvupData::isMargeMaxCheck(CID::Golem, 3));
}

TEST_F(TablesTest, OfferWithFourPartySkillsOnlyRaisesThem) {
    // Four party skills fill the party. From then on a new one must not be offered, but those
    // already held may still rise.
    for (SCT s : {SCT::SkillBrave, SCT::SkillWizard, SCT::SkillHealer, SCT::SkillFighter}) ChaLvupData::LvUp(s);
    // The seed fixes the 200 offers, so the test does not depend on chance.
    engine::Random::InitState(7);
    std::set<SCT> seen;
    for (int i = 0; i < 200; ++i) {
        auto offer = ChaLvupData::RandomSkillGet();
        std::set<const CLvup*> distinct;
        for (const CLvup* card : offer) {
            ASSERT_NE(card, nullptr);
            distinct.insert(card);
            seen.insert(card->SkillNo);
        }
        // Cards are told apart by address, so this shows that one offer never holds the same card
        // twice.
        EXPECT_EQ(distinct.size(), 3u);
    }
    // Manager and Queen are the party skills not taken. The Brave must still turn up, which shows
    // that party skills are not simply left out once the party is full.
    EXPECT_FALSE(seen.count(SCT::SkillManager));
    EXPECT_FALSE(seen.count(SCT::SkillQueen));
    EXPECT_TRUE(seen.count(SCT::SkillBrave));
}

TEST_F(TablesTest, OfferLeavesSlotsEmptyWhenLittleIsLeft) {
    // The three arrays run in parallel: one index is one skill, with its level and its highest
    // level. Only PotHP is left below its maximum.
    for (size_t i = 0; i < ChaLvupData::cSkillNo.size(); ++i)
        if (ChaLvupData::cSkillNo[i] != SCT::PotHP) ChaLvupData::cLvs[i] = ChaLvupData::cLvMaxs[i];
    auto offer = ChaLvupData::RandomSkillGet();
    ASSERT_NE(offer[0], nullptr);
    EXPECT_EQ(offer[0]->SkillNo, SCT::PotHP);
    // The offer always has three slots, and what cannot be filled is null, so whoever shows the
    // cards has to check each one.
    EXPECT_EQ(offer[1], nullptr);
    EXPECT_EQ(offer[2], nullptr);
}

TEST_F(TablesTest, ExperienceTable) {
    EXPECT_EQ(ChaLvupData::GetCheckEXP(1), 10u);
    EXPECT_EQ(ChaLvupData::GetCheckEXP(120), 9999u);
    // Levels above 120 need as much as level 120 itself. A row for level 121 is refused, as the
    // log below shows.
    EXPECT_EQ(ChaLvupData::GetCheckEXP(500), 9999u);
    // A level without a row needs 1, never 0, so the bar can divide by it.
    EXPECT_EQ(ChaLvupData::GetCheckEXP(3), 1u);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"CExp\" has no experience for the levels 3, 4"));
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "Table \"CExp\": row 3 has the level 121"));
}

// ----- challenge shop -----

TEST_F(TablesTest, ShopPricesAndMultipliers) {
    // The level is the present one, so this is the price of the step from 2 to 3. A price of 0
    // again means that nothing more is for sale.
    EXPECT_EQ(ChaShopData::GetShopCost(2, ShopT::MonsterHPUp), 300);
    EXPECT_EQ(ChaShopData::GetShopCost(5, ShopT::MonsterHPUp), 0);  // priced up to level 5 only
    EXPECT_EQ(ChaShopData::GetShopCost(29, ShopT::FoodSpawnSpd), 3000);
    EXPECT_EQ(ChaShopData::GetShopCost(30, ShopT::FoodSpawnSpd), 0);
    EXPECT_EQ(ChaShopData::GetShopName(ShopT::MoneyUp), "HP");  // no row: the first one
    EXPECT_EQ(ChaShopData::GetShopDescription(ShopT::FoodSpawnSpd), "faster food");

    ChaShopData::ShopBuyToLvup(ShopT::MonsterHPUp);
    ChaShopData::ShopBuyToLvup(ShopT::MonsterHPUp);
    ChaShopData::ShopBuyToLvup(ShopT::MonsterHPUp);
    // Three purchases and one taken back leave level 2, which gives 1 + 2 * 0.2 = 1.4. Taking back
    // a skill at level 0, as below, must not push it under 0.
    ChaShopData::ShopRevertBuyToLvdown(ShopT::MonsterHPUp);
    EXPECT_EQ(ChaShopData::LvCheck(ShopT::MonsterHPUp), 2);
    EXPECT_FLOAT_EQ(ChaShopData::MonsterHPUp(), 1.4f);
    ChaShopData::ShopRevertBuyToLvdown(ShopT::SkillSpeedup);
    EXPECT_EQ(ChaShopData::LvCheck(ShopT::SkillSpeedup), 0);

    SaveDataManager::LvupToChallengeSkill(ShopT::EnemyAllUp, 3);
    SaveDataManager::LvupToChallengeSkill(ShopT::ExpUp, 2);
    SaveDataManager::LvupToChallengeSkill(ShopT::MoneyUp, 5);
    SaveDataManager::LvupToChallengeSkill(ShopT::SkillSpeedup, 10);
    // These two calls work out the factors from the saved levels, so they have to follow the saves
    // above. The factors grow by 0.1 a level: 1.3, 1.2 and 1.5.
    ChaShopData::EnemySpawnSpeedupSet();
    ChaShopData::SetExpANDMoneyUp();
    EXPECT_FLOAT_EQ(ChaShopData::GetEnemySpawnSpeed(), 1.3f);
    EXPECT_FLOAT_EQ(ChaShopData::GetEXPUp(), 1.2f);
    EXPECT_FLOAT_EQ(ChaShopData::GetMoneyUp(), 1.5f);
    // A factor for time, so a higher level makes it smaller.
    EXPECT_FLOAT_EQ(ChaShopData::SkillTimeSpeed(), 0.8f);
}

// ----- challenge waves -----

TEST_F(TablesTest, WavesStepByRound) {
    ChaSpawnData::StageLoad(CM::OneFiveMin);
    // 10 is the waiting time before a row is in force. The first GetSpawns puts the row's own 3 in
    // its place.
    EXPECT_FLOAT_EQ(ChaSpawnData::SpawnTime(), 10);
    EXPECT_FALSE(ChaSpawnData::isSpawnTimeSeted());
    // Not a plain getter: it moves the wave on to the given time and sets the spawn time, the
    // number of enemies and the boss flag that are read below.
    const CSpawn* row = ChaSpawnData::GetSpawns(0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Round, 1);
    EXPECT_FLOAT_EQ(ChaSpawnData::SpawnTime(), 3);
    EXPECT_EQ(ChaSpawnData::enemyMaxNo, 3);
    EXPECT_FALSE(ChaSpawnData::isNextBoss);
    // One GetSpawns and one GetEnemyNo for each wave: the numbers run to enemyMaxNo, which is 3,
    // and begin again at 1.
    std::vector<int> enemies{ChaSpawnData::GetEnemyNo()};
    for (float t : {10.f, 20.f, 30.f}) {
        ChaSpawnData::GetSpawns(t);
        enemies.push_back(ChaSpawnData::GetEnemyNo());
    }
    EXPECT_EQ(enemies, (std::vector<int>{1, 2, 3, 1}));

    row = ChaSpawnData::GetSpawns(61);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Round, 2);
    EXPECT_TRUE(ChaSpawnData::isNextBoss);
    EXPECT_TRUE(ChaSpawnData::isOnceAlerm);
    // The boss is read before NextBossSet is called, which moves on to the next one. The flag
    // survives the first call and falls with the second, when the round has no boss left.
    EXPECT_EQ(row->GetBoss(ChaSpawnData::GetBossNo()), CID::Gigant);
    EXPECT_EQ(row->GetBossRank(ChaSpawnData::GetBossNo()), 4);
    ChaSpawnData::NextBossSet();
    EXPECT_TRUE(ChaSpawnData::isNextBoss);
    ChaSpawnData::NextBossSet();
    EXPECT_FALSE(ChaSpawnData::isNextBoss);
    EXPECT_FLOAT_EQ(ChaSpawnData::EnemyStatusUp(), 1.2f);

    // Past the last round the last row goes on.
    EXPECT_EQ(ChaSpawnData::GetSpawns(200), row);

    // The next battle of the mode starts over.
    ChaSpawnData::StageLoad(CM::OneFiveMin);
    EXPECT_FLOAT_EQ(ChaSpawnData::SpawnTime(), 10);
    EXPECT_FLOAT_EQ(ChaSpawnData::EnemyStatusUp(), 1);
    EXPECT_EQ(ChaSpawnData::GetSpawns(5)->Round, 1);
}

TEST_F(TablesTest, EndlessWavesLoop) {
    ChaSpawnData::StageLoad(CM::OneMugen);
    EXPECT_TRUE(ChaSpawnData::isMugenMode);
    EXPECT_FLOAT_EQ(ChaSpawnData::GetSpawns(0)->StatusUP, 0);
    EXPECT_FLOAT_EQ(ChaSpawnData::EnemyStatusUp(), 1);  // a factor not above 0 counts as 1
    // By this time the rows have been used up once. The endless mode starts them over and counts
    // the pass, where the timed mode above would stay on its last row.
    const CSpawn* row = ChaSpawnData::GetSpawns(1900);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(ChaSpawnData::mugenLoopCnt, 1);
    EXPECT_EQ(row->Round, 2);
    EXPECT_FLOAT_EQ(ChaSpawnData::EnemyStatusUp(), 6.5f);
}

TEST_F(TablesTest, WaveGuards) {
    // An Interval of 0 is refused: no hero comes, nothing divides by it.
    ChaSpawnData::StageLoad(CM::OneSevenMin);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "the challenge mode 2 has the Interval 0"));
    // Null means that no hero comes now, and the spawn time stays at its starting value of 10.
    EXPECT_EQ(ChaSpawnData::GetSpawns(100), nullptr);
    EXPECT_FLOAT_EQ(ChaSpawnData::SpawnTime(), 10);

    // No round 1: nothing until a round that has a row.
    ChaSpawnData::StageLoad(CM::OneTenMin);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "the challenge mode 3 has no round 1"));
    EXPECT_EQ(ChaSpawnData::GetSpawns(0), nullptr);
    EXPECT_EQ(ChaSpawnData::GetSpawns(10), nullptr);
    // While no row is in force there is no boss either, and the strength factor falls back to 1,
    // so callers can still multiply by it.
    EXPECT_EQ(ChaSpawnData::GetBoss(), nullptr);
    EXPECT_FLOAT_EQ(ChaSpawnData::EnemyStatusUp(), 1);
    const CSpawn* row = ChaSpawnData::GetSpawns(31);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->GetEnemy(ChaSpawnData::GetEnemyNo()), CID::Rider);

    // A mode without rows.
    ChaSpawnData::StageLoad(CM::TwoFiveMin);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "no rows for the challenge mode 17"));
    EXPECT_EQ(ChaSpawnData::GetSpawns(0), nullptr);
}

TEST_F(TablesTest, WaveRowLookups) {
    CSpawn row;
    EXPECT_EQ(row.GetChaMode(), CM::OneFiveMin);
    row.Stage = "Normal";
    for (auto [type, mode] : {std::pair<uint8_t, CM>{1, CM::OneFiveMin}, {2, CM::OneSevenMin}, {3, CM::OneTenMin},
                              {4, CM::OneMugen}, {9, CM::OneFiveMin}}) {
        // Type chooses the mode only under the stage "Normal", and an unknown type such as 9 falls
        // back to OneFiveMin. Under "Hard" below, type 3 is not looked at.
        row.Type = type;
        EXPECT_EQ(row.GetChaMode(), mode) << int(type);
    }
    row.Stage = "Hard";
    row.Type = 3;
    EXPECT_EQ(row.GetChaMode(), CM::OneFiveMin);

    // An empty row still counts one enemy but no boss.
    EXPECT_EQ(row.GetMaxNo(), 1);
    EXPECT_EQ(row.GetBossMaxNo(), 0);
    // Slots 1 to 6 stay empty, yet the answer below is 7: the highest filled slot counts, not the
    // number of filled ones. Boss2 without a first boss gives 2 in the same way.
    row.EN7 = CID::Knight;
    row.Boss2 = CID::Lancer;
    row.ER1 = 4;
    row.ER7 = 6;
    EXPECT_EQ(row.GetMaxNo(), 7);
    EXPECT_EQ(row.GetBossMaxNo(), 2);
    EXPECT_EQ(row.GetRank(7), 6);
    // A number past the slots gets the rank of the first one, while the figures below answer None.
    EXPECT_EQ(row.GetRank(11), 4);
    EXPECT_EQ(row.GetEnemy(11), CID::None);
    EXPECT_EQ(row.GetBoss(4), CID::None);
}
