/*
 * Tests the decisions the director makes for the whole field: when heroes and the boss arrive, who
 * becomes a target, how falls are counted and how the game is lost. Each test reaches the battle
 * state, sets the counters or the stage record to the edge of a rule and then runs a few steps or
 * calls the director directly. The checks look mostly at what must happen once and not twice.
 */
#include <memory>

#include "DirectorFixture.h"
#include "engine/core/Random.h"
#include "game/battle/director/BattleMinimap.h"

namespace {

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;

class DirectorLoop : public DirectorTest {};

TEST_F(DirectorLoop, TwoHeroesFallingInOneStepBothCountButTheBossComesOnce) {
    Build();
    ToBattle();
    // The countdown needs exactly the two falls. Both heroes are struck before the next step, so
    // one pass of the loop has to count them both.
    bm->currentBossCnt = 2;
    CharacterController* a = Hero(CID::Knight, 8);
    CharacterController* b = Hero(CID::Knight, 9);
    h.Step(2);
    a->HitDamage(10000, 0, CID::Slime, Constants::BADSTATUS::None);
    b->HitDamage(10000, 0, CID::Slime, Constants::BADSTATUS::None);
    h.Step(1);
    EXPECT_EQ(bm->currentBossCnt, 0);
    EXPECT_TRUE(bm->isNextBoss);
    EXPECT_EQ(bm->gotMP, a->GetDropMP() + b->GetDropMP());
    Stage(1, 1).Per1 = 10;  // ordinary heroes could come now
    bm->EnemySpawn();
    // With a weight set, the second call is free to bring an ordinary hero. The boss flag must
    // keep it from bringing the boss again.
    bm->EnemySpawn();
    int bosses = 0;
    for (auto& c : bm->controllers) bosses += c->isBoss();
    EXPECT_EQ(bosses, 1);
    EXPECT_TRUE(bm->isBossisOnce);
}

TEST_F(DirectorLoop, TheWavePickFollowsTheWeightsTheAreaAndTheBravesCompanion) {
    struct Case {
        const char* name;
        uint8_t area;
        CID boss;
        uint8_t bossRank;
        bool allZero;
        double draw;     // the scripted value of the weighted pick
        size_t made;     // characters made by one spawn
        CID first;       // id of the first one made
        int firstRank;
    };
    // The boss rows give a table rank of 4 or 5 and expect 1 or 2, so the rank of these bosses
    // comes from a rule and not from the record. In the second row two columns have one entry
    // each, and a draw of 0.99 lands on the later one, the Rider of rank 3.
    const Case cases[] = {
        {"all weights zero: nothing", 1, CID::Knight, 2, true, 0.5, 0, CID::None, 0},
        {"the pick takes the drawn column", 1, CID::Knight, 2, false, 0.99, 1, CID::Rider, 3},
        {"a boss Brave below area 6 is rank 1 and brings his chief", 5, CID::Brave, 4, false, 0.0, 2, CID::Brave, 1},
        {"a boss Brave from area 6 is rank 2, alone", 6, CID::Brave, 4, false, 0.0, 1, CID::Brave, 2},
        {"a boss chief manager is rank 1", 3, CID::Manager1, 5, false, 0.0, 1, CID::Manager1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::TestHarness local;
        BattlePlan p;
        p.area = c.area;
        bm = BattleRun::Build(local, p);
        ASSERT_NE(bm, nullptr);
        EnemySpawns& s = Stage(c.area, 1);
        // The shipped record is wiped so that its weights cannot take part in the pick.
        s = EnemySpawns{};
        s.Area = c.area;
        s.Stage = 1;
        s.ENa1 = c.boss;
        s.Ra1 = c.bossRank;
        s.ENa2 = CID::Knight;
        s.Ra2 = 1;
        s.ENa3 = CID::Rider;
        s.Ra3 = 3;
        if (!c.allZero) s.Per1 = s.Per2 = 1;  // columns 2 and 3, one entry each
        s.BossCnt = 200;
        s.SpawnTiming = 1000;
        local.Step(1);
        // Whatever came during the first step is dropped, so the count below is that of a single
        // spawn.
        bm->controllers.clear();
        // Any leading id other than the Knight marks a boss case.
        const bool boss = c.boss != CID::Knight;
        bm->isNextBoss = boss;
        bm->isBossisOnce = false;
        bm->isStartBoss = false;
        // The wait starts above 0 so that the check below can tell that it was reset. It is reset
        // even when no hero is made.
        bm->spawnWait = 3;
        // The scripted value is put in just before the call, so that building the scene cannot use
        // it up.
        engine::Random::SetSource(std::make_unique<engine::ScriptedRandomSource>(std::vector<double>{c.draw}));
        bm->EnemySpawn();
        ASSERT_EQ(bm->controllers.size(), c.made);
        EXPECT_FLOAT_EQ(bm->spawnWait, 0.0f);
        // Nothing was made in this case, so there is no first entry to look at.
        if (c.made == 0) continue;
        EXPECT_EQ(bm->controllers[0]->setID, c.first);
        EXPECT_EQ(bm->controllers[0]->GetRank(), c.firstRank);
        EXPECT_EQ(bm->controllers[0]->isBoss(), boss);
        if (c.made == 2) {
            EXPECT_EQ(bm->controllers[1]->setID, CID::Manager1);
            EXPECT_EQ(bm->controllers[1]->GetRank(), 2);
            EXPECT_FLOAT_EQ(bm->controllers[1]->GetLocalPos().x, bm->controllers[0]->GetLocalPos().x + 2);
            // F5: the companion has a minimap icon of its own.
            EXPECT_EQ(bm->GetBattleMap()->EnemyIcons.size(), 1u);
            bm->GetBattleMap()->MapUpdate(bm->controllers);
        }
    }
}

TEST_F(DirectorLoop, TargetsAreTheFirstInListAndNoneWhileFallingIn) {
    Build();
    ToBattle();
    CharacterController* m = Monster(CID::Slime, 1.0f);
    ASSERT_NE(m, nullptr);
    const float range = m->getAttackRange();
    CharacterController* far = Hero(CID::Knight, 1.0f + range * 0.9f);
    CharacterController* near = Hero(CID::Knight, 1.0f + range * 0.1f);
    // Everyone is held still and then the monster alone is let go, so the distances are the same
    // when it looks for a target.
    far->isScreenStop = near->isScreenStop = m->isScreenStop = true;  // hold everyone in place
    m->isScreenStop = false;
    h.Step(1);
    ASSERT_EQ(m->enemyIDs.size(), 1u);
    // The far hero stands at 0.9 of the range and the near one at 0.1. Both can be reached, and
    // the one made first is taken.
    EXPECT_EQ(m->enemyIDs[0], far->charaID);  // first in list, not the nearest

    // A monster still falling in takes no target.
    CharacterController* fresh = bm->CharactorGenerator(CID::Skelton, true, 0, 1);
    // It is put where the slime found its target, so the empty list comes from the fall and not
    // from the distance.
    Place(fresh, 1.0f);
    h.Step(1);
    EXPECT_TRUE(fresh->GetisSpawnGroundTouch());
    EXPECT_TRUE(fresh->enemyIDs.empty());
}

TEST_F(DirectorLoop, AWideAttackerAddsNewcomersInRangeNeverOneTwice) {
    Build();
    ToBattle();
    CharacterController* dragon = Monster(CID::Dragon, 0.0f);
    ASSERT_NE(dragon, nullptr);
    ASSERT_TRUE(dragon->GetisWideRange());
    CharacterController* a = Hero(CID::Knight, 2.0f);
    a->isScreenStop = true;
    h.Step(1);
    ASSERT_EQ(dragon->enemyIDs, std::vector<int>{a->charaID});
    CharacterController* b = Hero(CID::Knight, 3.0f);
    b->isScreenStop = true;
    h.Step(1);
    // The newcomer is added behind the target already held, so the ids stand in the order of
    // joining. One more step with the same two heroes leaves the list at two.
    EXPECT_EQ(dragon->enemyIDs, (std::vector<int>{a->charaID, b->charaID}));
    h.Step(1);
    EXPECT_EQ(dragon->enemyIDs.size(), 2u);
}

TEST_F(DirectorLoop, ThePotAtZeroBringsOneGameOver) {
    Build();
    ToBattle();
    // The saved money starts at 0, so the 12 found later can come only from this battle.
    SaveDataManager::GotMagicPower(0);
    bm->gotMP = 12;
    // This leaves 1 health: the damage animation is asked for but the battle goes on. The next
    // point of damage ends it.
    bm->DirectDamage(bm->PlayerHP - 1);
    EXPECT_TRUE(bm->isRequestDamageAnim);
    EXPECT_EQ(bm->currentStat, GS::Battle);
    bm->DirectDamage(1);
    EXPECT_EQ(bm->currentStat, GS::Dead);
    // Further damage and a second direct call change nothing. If the earnings were paid in twice,
    // the money would be 24 instead of 12.
    bm->DirectDamage(1);
    bm->GameoverSet();
    EXPECT_EQ(bm->PlayerHP, 0);
    EXPECT_EQ(SaveDataManager::CurrentMoney(), 12u);
    EXPECT_TRUE(h.StepUntil([&] { return bm->currentStat == GS::Over; }, 90));
    EXPECT_EQ(SaveDataManager::CurrentMoney(), 12u);
}

TEST_F(DirectorLoop, AStageWithoutAWaveRecordLogsOnceAndSpawnsNothing) {
    BattlePlan p;
    p.beforeStart = [] { Stage(1, 1) = EnemySpawns{}; };
    Build(p, false);
    ToBattle();
    // That is 20 seconds of battle, in which the director looks for a hero many times but logs the
    // error once.
    h.Step(600);
    EXPECT_EQ(Heroes(), 0u);
    EXPECT_EQ(h.CountLogs(engine::LogLevel::Error), 1);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "no wave record"));
}

TEST_F(DirectorLoop, AHeroWithoutATemplateIsSkippedButUsesItsNumber) {
    Build();
    ToBattle();
    const int before = bm->charaCnt;
    EXPECT_EQ(bm->CharactorGenerator(static_cast<CID>(300), false, 8, 1), nullptr);
    // The Knight exists but has no figure for rank 9, so an unknown rank is treated like an
    // unknown id. Each of the two failed calls uses up a number.
    EXPECT_EQ(bm->CharactorGenerator(CID::Knight, false, 8, 9), nullptr);
    EXPECT_EQ(bm->charaCnt, before + 2);
    EXPECT_EQ(Heroes(), 0u);
}

TEST_F(DirectorLoop, NoHeroSpawnsWhileAPlayerSkillActs) {
    BattlePlan p;
    p.beforeStart = [] { Stage(1, 1).Per1 = 10; };
    Build(p);
    ToBattle();
    const size_t before = Heroes();
    // Half a second is 15 steps. Without the skill the 60 steps below would be long enough for
    // several heroes.
    bm->spawnTime = 0.5f;
    bm->skillAction->ActioningFlgOn();
    bm->spawnWait = 0;
    h.Step(60);
    EXPECT_EQ(Heroes(), before);
    // The wait did not grow during the skill, so no arrival was saved up.
    EXPECT_FLOAT_EQ(bm->spawnWait, 0.0f);
    bm->skillAction->ActionEnd();
    // Fifteen steps fill the wait and one is to spare. A second hero would need another fifteen,
    // so exactly one has come.
    h.Step(16);
    EXPECT_EQ(Heroes(), before + 1);
}

}  // namespace
