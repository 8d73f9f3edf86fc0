/*
 * Drives the director's camera rig and minimap step by step and compares them with positions
 * worked out from the characters. A boss spawn starts a zoom that suspends a tap-follow until the
 * warning ends, while the two kinds of follow are measured by the share of the remaining distance
 * they close in one step. The minimap tests add icons with WaveAddIcon first and then call
 * MapUpdate, which places or hides them from the controllers list. A step is 1/30 s, so the step
 * counts stand for times.
 */
#include <cmath>

#include "DirectorFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "game/battle/director/BattleMinimap.h"
#include "game/common/tables/ChaSpawnData.h"

namespace {

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;

class Camera : public DirectorTest {
protected:
    // The stage record and isNextBoss have to be set before EnemySpawn, which reads them. The boss
    // is then taken from the back of the controllers list, so nothing else may be spawned in
    // between.
    CharacterController* BossNow(float x) {
        bm->isNextBoss = true;
        Stage(1, 1).ENa1 = CID::Knight;
        Stage(1, 1).Ra1 = 2;
        bm->EnemySpawn();
        CharacterController* boss = bm->controllers.back().get();
        Place(boss, x);
        boss->isScreenStop = true;
        return boss;
    }
    // The rig moves against the view, so the rig x that centres a character is its x in the
    // director's space with the sign turned: a local x of 8.5 gives -8.5.
    float CentreOf(CharacterController* c) const {
        return -bm->transform()->InverseTransformPoint(c->GetPos()).x;
    }
    static int Plays(const std::string& clip) {
        int n = 0;
        for (auto& s : engine::AudioSystem::null()->PlayedClips()) n += s == clip;
        return n;
    }
};

TEST_F(Camera, TheBossZoomPinsTheViewUntilTheWarningEndsThenReturns) {
    Build();
    ToBattle();
    const float start = RigX();
    CharacterController* followed = Monster(CID::Slime, 0.0f);
    followed->isScreenStop = true;
    bm->SetFollowCharacter(followed->GetPos());
    ASSERT_TRUE(bm->isCharacterFollow);
    engine::AudioSystem::null()->ClearEvents();
    CharacterController* boss = BossNow(9);
    EXPECT_TRUE(bm->isBossAutoZoomBegin);
    EXPECT_FALSE(bm->isCameraMoveOK());
    bm->SetFollowCharacter(boss->GetPos());  // taps do nothing during the zoom
    EXPECT_NE(bm->followCharacter.get(), boss);
    // A little over a second, after which the zoom that had only begun is the one holding the
    // view.
    h.Step(32);
    EXPECT_TRUE(bm->isBossAutoZoom);
    EXPECT_FALSE(bm->isCharacterFollow);  // suspended by the zoom
    // Shifting the boss by half a unit tells a view that tracks it from one that stays where the
    // zoom arrived.
    Place(boss, 8.5f);
    h.Step(1);
    EXPECT_NEAR(RigX(), CentreOf(boss), 1e-4);
    ASSERT_TRUE(h.StepUntil([&] { return !bm->isBossAutoZoom; }, 120));
    EXPECT_TRUE(bm->isCharacterFollow);  // the tap-follow is back
    // The restored follow would keep the rig on the slime, so it has to be dropped before the rig
    // can return to its start.
    bm->ResetFollow();
    h.Step(20);
    EXPECT_NEAR(RigX(), start, 1e-4);
    // Ruling G6: a normal battle's warning ends with the boss track.
    EXPECT_EQ(Plays("BattleBoss"), 1);
}

// F3 and F6: a challenge boss without a warning starts no zoom; a zoom finishing after its
// warning (it was paused) does not pin the view, and the music resumes with the battle.
TEST_F(Camera, AZoomWithoutOrAfterItsWarningNeverPins) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    challenge->hasBoss = true;
    challenge->boss.ENa1 = CID::Knight;
    challenge->boss.Ra1 = 1;
    // With this flag false the boss spawn starts no zoom; the second spawn below differs by having
    // it true.
    ChaSpawnData::isOnceAlerm = false;
    bm->isNextBoss = true;
    bm->EnemySpawn();
    EXPECT_FALSE(bm->isBossAutoZoomBegin);
    EXPECT_FALSE(bm->isBossAutoZoom);

    ChaSpawnData::isOnceAlerm = true;
    bm->isNextBoss = true;
    bm->EnemySpawn();
    EXPECT_TRUE(bm->isBossAutoZoomBegin);
    bm->GamePause();  // the zoom's tween waits; the warning blinks on
    // Four seconds in the pause: the warning runs out while the zoom stands still, which makes the
    // zoom the later of the two to finish.
    h.Step(120);
    EXPECT_FALSE(bm->bossAlert->enabled());
    auto resumes = [] {
        int n = 0;
        for (auto& e : engine::AudioSystem::null()->events()) n += e.kind == engine::AudioEvent::Kind::Resume;
        return n;
    };
    // Cleared here so that the count after the release holds only the resumes which the release
    // itself caused.
    engine::AudioSystem::null()->ClearEvents();
    EXPECT_EQ(resumes(), 0);  // the warning ended in Stop: the music waits for the battle
    bm->GamePauseRelease();
    EXPECT_EQ(resumes(), 1);
    // Gives the released zoom time to run out. The view must then be free, because the warning it
    // would have waited for is already over.
    h.Step(40);
    EXPECT_FALSE(bm->isBossAutoZoom);
    EXPECT_TRUE(bm->isCameraMoveOK());
}

TEST_F(Camera, TheZoomEndsWhenItsBossIsGone) {
    Build();
    ToBattle();
    CharacterController* boss = BossNow(9);
    h.Step(32);
    ASSERT_TRUE(bm->isBossAutoZoom);
    // From here on `boss` may point to a destroyed object, so the checks read the director's state
    // and not the boss.
    bm->controllers.erase(std::find_if(bm->controllers.begin(), bm->controllers.end(),
                                       [&](auto& c) { return c.get() == boss; }));
    h.Step(1);
    EXPECT_FALSE(bm->isBossAutoZoom);
    EXPECT_FALSE(bm->bossObj);
}

TEST_F(Camera, AutoFollowEasesTenPercentTowardsTheFrontmostMonsterAndRepicksEveryTwoSeconds) {
    Build();
    ToBattle();
    CharacterController* a = Monster(CID::Slime, 3.0f);
    a->isScreenStop = true;
    bm->isAutoCharacterFollow = true;
    // This first step picks the character; the easing is measured from the next one on.
    h.Step(1);
    EXPECT_EQ(bm->autoZoomCharacter.get(), a);
    for (int i = 0; i < 3; ++i) {
        const float before = RigX();
        h.Step(1);
        // Each step closes a tenth of what is left, not of the first distance: a gap of 3 shrinks
        // to 2.7, 2.43 and 2.187.
        EXPECT_NEAR(RigX(), before + (CentreOf(a) - before) * 0.1f, 1e-4);
    }
    CharacterController* b = Monster(CID::Skelton, 5.0f);
    b->isScreenStop = true;
    EXPECT_EQ(bm->autoZoomCharacter.get(), a);  // not before the two seconds are up
    // 61 steps are just over two seconds, so a new pick falls due whatever part of the interval
    // has already passed. The monster at 5 is ahead of the one at 3.
    h.Step(61);
    EXPECT_EQ(bm->autoZoomCharacter.get(), b);
}

TEST_F(Camera, ATapFollowPullsSeventyPercentAndIsReleasedWhenItsCharacterGoes) {
    Build();
    ToBattle();
    CharacterController* a = Monster(CID::Slime, 2.0f);
    a->isScreenStop = true;
    // The tap lands half a unit off on both axes, so a near hit is enough to follow the character.
    bm->SetFollowCharacter(a->GetPos() + engine::Vector3{0.5f, -0.5f, 0});
    ASSERT_TRUE(bm->isCharacterFollow);
    const float before = RigX();
    h.Step(1);
    // A gap of 2 would shrink to 0.6 in this one step.
    EXPECT_NEAR(RigX(), before + (CentreOf(a) - before) * 0.7f, 1e-4);
    bm->controllers.clear();  // the followed character is gone
    h.Step(1);
    EXPECT_FALSE(bm->isCharacterFollow);
}

TEST_F(Camera, TheMinimapMapsHeroesBetweenTheirEntryAndThePot) {
    Build();
    ToBattle();
    BattleMinimap* map = bm->GetBattleMap();
    // Heroes enter 2 units to the right of PlayerGoal and walk towards EnemyGoal, which is
    // therefore the pot's end.
    const float entry = bm->PlayerGoal->transform()->localPosition.x + 2;
    const float goal = bm->EnemyGoal->transform()->localPosition.x;
    EXPECT_FLOAT_EQ(map->EnemyStartPosX, entry);
    EXPECT_FLOAT_EQ(map->EnemyGoalPosX, goal);
    struct Case {
        float heroX;
        float fraction;  // of the way from the pot's end to the entry end
    };
    // The order matters: icon i is placed from controller i and is later compared with cases[i].
    const Case cases[] = {{entry, 1}, {goal, 0}, {(entry + goal) / 2, 0.5f}};
    for (const Case& c : cases) {
        CharacterController* hero = Hero(CID::Knight, c.heroX);
        hero->isScreenStop = true;
        map->WaveAddIcon(false);
    }
    map->MapUpdate(bm->controllers);
    ASSERT_EQ(map->EnemyIcons.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(map->EnemyIcons[i]->transform()->localPosition.x,
                    map->playerInitLocalPos.x + cases[i].fraction * map->iconDistance, 1e-3);
    // A fallen hero's icon hides; icons left over hide too.
    bm->controllers[1]->HitDamage(100000, 0, CID::Slime, Constants::BADSTATUS::None);
    // Two controllers now face three icons: the first hero stands, the second has fallen and the
    // third icon has no hero left.
    bm->controllers.pop_back();
    map->MapUpdate(bm->controllers);
    EXPECT_TRUE(map->EnemyIcons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(map->EnemyIcons[1]->gameObject()->activeSelf());
    EXPECT_FALSE(map->EnemyIcons[2]->gameObject()->activeSelf());
    // Taps beyond either end are clamped to 0 and 1; between the ends the result is linear.
    EXPECT_FLOAT_EQ(map->GetTapPosPercent(map->playerInitPosX - 1), 0);
    EXPECT_FLOAT_EQ(map->GetTapPosPercent(map->enemyInitPosX + 1), 1);
    EXPECT_NEAR(map->GetTapPosPercent((map->playerInitPosX + map->enemyInitPosX) / 2), 0.5f, 1e-4);
}

TEST_F(Camera, AChallengeMinimapShowsNoIcons) {
    BattlePlan p;
    p.mode = Main::BattleMode::Challenge;
    Build(p);
    ToBattle();
    BattleMinimap* map = bm->GetBattleMap();
    EXPECT_FALSE(map->isMinimapActivate);
    map->WaveAddIcon(false);
    map->WaveAddIcon(true);
    EXPECT_TRUE(map->EnemyIcons.empty());
    EXPECT_FALSE(map->BossIcon->gameObject()->activeSelf());
}

}  // namespace
