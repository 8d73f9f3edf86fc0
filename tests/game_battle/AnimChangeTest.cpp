/*
 * Drives AnimChange on single battle characters and reads back what it chose: the last clip name,
 * its play count, the frames cut at either end, and the clip the figure's player really holds. The
 * table-driven test builds one figure per row, prepares it, sends one request, checks the outcome
 * and empties the field for the next row. The remaining tests cover requests that do not simply
 * play: a clip the figure lacks, a character that is frozen, and a figure that is not ready.
 * Readiness takes harness steps after Make, so the tests step two frames before asking, except the
 * one about asking too early.
 */
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game_battle/BattleField.h"

using AnimChange = BattleField;

// Each animation request of each kind of figure: the clip played, its play count, the frames
// cut at both ends, and what else the request changes.
TEST_F(AnimChange, RequestsByFigure) {
    // One row is one figure and one request. The before hook runs once the figure is ready, just
    // ahead of the request; the after hook runs in every row, including those where nothing is
    // played.
    struct Row {
        const char* what;
        CID id;
        bool isPlayer;
        int rank;
        AP request;
        std::function<void(BattleField&, CC&)> before;
        const char* clip;  // "" = nothing played
        // A count of 0 goes with clips that loop, such as the walks. In rows with an empty clip
        // these three numbers are not compared, so their zeros carry no meaning.
        int count, start, end;
        std::function<void(BattleField&, CC&)> after;
    };
    // Fills unused hooks. The loop calls both hooks without testing them, and calling an empty
    // std::function would throw.
    auto none = [](BattleField&, CC&) {};
    const Row rows[] = {
        {"Witch attack: twice, 20 frames cut, chant 105", CID::Witch, true, 1, AP::Attack, none, "witch_attack", 2, 0, 20,
         [](BattleField&, CC& c) {
             EXPECT_EQ(c.skillChantFrame, 105);
             EXPECT_EQ(c.skillFase, CC::SkillFase::Start);
         }},
        {"Dragon attack restores the breath range and restarts the breath", CID::Dragon, true, 1, AP::Attack,
         [](BattleField&, CC& c) { c.DragonBlessRangeChange(3.0f); }, "dragon_attack", 1, 0, 0,
         [](BattleField&, CC& c) {
             // The setup asked for a range of 3, so finding 5.42 here shows that the request
             // itself put the range back.
             EXPECT_FLOAT_EQ(c.attackRange, 5.42f);
             // A failed ASSERT inside a hook leaves only that hook; the row loop carries on with
             // its cleanup.
             ASSERT_TRUE(c.blessManager);
             EXPECT_TRUE(c.blessManager->isBlessStart);
             EXPECT_EQ(c.blessManager->currentBlessMax, 9);
         }},
        {"Archer without a living target plays nothing", CID::Archer, false, 1, AP::Attack, none, "", 0, 0, 0,
         [](BattleField&, CC& c) { EXPECT_FALSE(c.arrowManager->currentTween().IsActive()); }},
        {"Archer with a target launches one arrow", CID::Archer, false, 1, AP::Attack,
         [](BattleField& f, CC& c) {
             // The target is made while stepping is already off, then gets two frames of its own.
             // It goes into enemyMonster and enemyIDs together, so the two lists stay in step.
             CC* m = f.Make(CID::Slime, true, 1);
             f.h.Step(2);
             c.enemyMonster.emplace_back(m);
             c.enemyIDs.push_back(m->charaID);
         },
         "archer_attack", 1, 0, 0, [](BattleField&, CC& c) { EXPECT_TRUE(c.arrowManager->currentTween().IsActive()); }},
        {"rank-2 Brave with its chant done: the special move", CID::Brave, false, 2, AP::Attack,
         [](BattleField&, CC& c) { c.skillChantFrame = 0; }, "yusya_special", 1, 0, 0,
         [](BattleField& f, CC& c) {
             EXPECT_EQ(c.skillFase, CC::SkillFase::Attack);
             // The setup brought the chant down to 0, which selects the special at rank 2; playing
             // it fills the counter up again.
             EXPECT_EQ(c.skillChantFrame, c.skillChantFrameMax);
             EXPECT_TRUE(c.GetIsSkillUse());
             // Guards the back() call below, which is undefined on an empty list. Lines are
             // cleared after each row, so none are left from an earlier one.
             ASSERT_FALSE(f.lines.empty());
             EXPECT_EQ(f.lines.back(), "513/5") << "the Skill line, always";
         }},
        {"rank-1 Brave has no special: a plain attack", CID::Brave, false, 1, AP::Attack,
         [](BattleField&, CC& c) { c.skillChantFrame = 0; }, "yusya_attack", 1, 0, 0,
         [](BattleField&, CC& c) { EXPECT_FALSE(c.isHaveSpecialSkill); }},
        {"Wizard attack loops with 38 frames cut", CID::Wizard, false, 1, AP::Attack, none, "magic_attack", 0, 0, 38, none},
        {"Healer attack plays nothing", CID::Healer, false, 1, AP::Attack, none, "", 0, 0, 0, none},
        {"Queen attack: once, 24 cut, chant refilled", CID::QUEEN, false, 1, AP::Attack,
         [](BattleField&, CC& c) { c.skillChantFrame = 3; }, "queen_attack", 1, 0, 24,
         [](BattleField&, CC& c) { EXPECT_EQ(c.skillChantFrame, c.skillChantFrameMax); }},
        {"Knight attack: once", CID::Knight, false, 1, AP::Attack, none, "knight_attack", 1, 0, 0,
         [](BattleField&, CC& c) {
             EXPECT_EQ(c.attackCnt, 0);
             EXPECT_EQ(c.atkPatternCnt, 0);
         }},
        {"Wizard special from frame 39", CID::Wizard, false, 1, AP::Special, none, "magic_attack", 1, 39, 0,
         [](BattleField&, CC& c) { EXPECT_EQ(c.skillFase, CC::SkillFase::Attack); }},
        {"Healer special from frame 14", CID::Healer, false, 1, AP::Special, none, "healer_attack", 1, 14, 0,
         [](BattleField&, CC& c) { EXPECT_EQ(c.skillFase, CC::SkillFase::Attack); }},
        {"Queen special from frame 25", CID::QUEEN, false, 1, AP::Special, none, "queen_attack", 1, 25, 0,
         [](BattleField&, CC& c) { EXPECT_EQ(c.skillFase, CC::SkillFase::QueenAttack); }},
        {"Witch special: a tornado at its first target, from frame 77", CID::Witch, true, 1, AP::Special,
         [](BattleField& f, CC& c) {
             CC* k = f.Make(CID::Knight, false, 1, 6);
             f.h.Step(2);
             c.enemyMonster.emplace_back(k);
             c.enemyIDs.push_back(k->charaID);
         },
         "witch_attack", 1, 77, 0,
         [](BattleField&, CC& c) {
             EXPECT_EQ(c.skillFase, CC::SkillFase::Chant);
             EXPECT_TRUE(c.GetisCreateTrap());
             // Only x is compared: the stored position has to match where the first target stands.
             EXPECT_FLOAT_EQ(c.EnemyPos.x, c.enemyOne()->GetPos().x);
         }},
        {"Wizard stands in its attack pose", CID::Wizard, false, 1, AP::Walk, none, "magic_attack", 0, 0, 38,
         [](BattleField&, CC& c) { EXPECT_EQ(c.skillFase, CC::SkillFase::Start); }},
        {"Healer stands in its attack pose", CID::Healer, false, 1, AP::Walk, none, "healer_attack", 0, 0, 13, none},
        {"Queen walks its second walk", CID::QUEEN, false, 1, AP::Walk, none, "queen_walk2", 0, 0, 0, none},
        {"Knight walks", CID::Knight, false, 1, AP::Walk, none, "knight_walk", 0, 0, 0, none},
        {"boss entrance of a rank-1 Brave", CID::Brave, false, 1, AP::Walk,
         [](BattleField&, CC& c) { c.isBossSpawnAction = true; }, "yusya_appe", 1, 0, 0,
         [](BattleField&, CC& c) {
             // The request uses up the flag set by the setup and raises the waiting flag in its
             // place, with the gauge hidden meanwhile.
             EXPECT_FALSE(c.isBossSpawnAction);
             EXPECT_TRUE(c.isBossSpawnAnimWait);
             EXPECT_FALSE(c.HPGauge->activeSelf());
         }},
        {"boss entrance of a rank-2 Brave", CID::Brave, false, 2, AP::Walk,
         [](BattleField&, CC& c) { c.isBossSpawnAction = true; }, "yusya_special", 1, 0, 0, none},
        {"boss entrance of the Healer: four waits", CID::Healer, false, 1, AP::Walk,
         [](BattleField&, CC& c) { c.isBossSpawnAction = true; }, "healer_wait", 4, 0, 0, none},
        {"boss entrance of the Manager: five smiles", CID::Manager1, false, 1, AP::Walk,
         [](BattleField&, CC& c) { c.isBossSpawnAction = true; }, "manager_smile", 5, 0, 0, none},
        {"boss entrance of the Queen: four laughs", CID::QUEEN, false, 1, AP::Walk,
         [](BattleField&, CC& c) { c.isBossSpawnAction = true; }, "queen_laugh", 4, 0, 0, none},
        {"boss entrance of the Manager2: three waits", CID::Manager2, false, 1, AP::Walk,
         [](BattleField&, CC& c) { c.isBossSpawnAction = true; }, "chariot_wait", 3, 0, 0, none},
        {"damage: once", CID::Slime, true, 1, AP::Damage, none, "slime_damage", 1, 0, 0, none},
    };
    // All rows share one fixture and one harness, so whatever a row leaves behind would reach the
    // next.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        CC* c = Make(r.id, r.isPlayer, r.rank, 9);
        // This ends the whole test, not just the row, since everything below dereferences the
        // character.
        ASSERT_NE(c, nullptr);
        h.Step(2);
        ASSERT_TRUE(c->isAnimInit);
        stepping = false;  // hold everyone still while the request is checked
        r.before(*this, *c);
        // The two frames may already have started a clip, such as a walk. "Nothing played"
        // therefore means the name is unchanged, not that it is empty, and a copy is needed to
        // compare after the request.
        const std::string was = c->lastPlayedClip();
        c->AnimChange(r.request);
        if (std::string(r.clip).empty()) {
            EXPECT_EQ(c->lastPlayedClip(), was) << "nothing new played";
        } else {
            EXPECT_EQ(c->lastPlayedClip(), r.clip);
            EXPECT_EQ(c->lastPlayCount(), r.count);
            EXPECT_EQ(c->lastStartCut(), r.start);
            EXPECT_EQ(c->lastEndCut(), r.end);
            // The values above are the character's own record; this asks the player, so a clip
            // recorded but not started would fail.
            EXPECT_EQ(Player(c)->CurrentClip()->name, r.clip) << "the figure plays it";
        }
        r.after(*this, *c);
        stepping = true;
        // Each controller gets its OnDestroy before the list lets go of it, and one more frame
        // runs before the next figure is made.
        for (auto& p : controllers) p->OnDestroy();
        controllers.clear();
        lines.clear();
        h.Step(1);
    }
}

// A request naming a clip the figure lacks is kept and retried by the walking step; what plays
// stays as it was.
TEST_F(AnimChange, MissingClipIsKeptAndRetried) {
    CC* c = Make(CID::Knight, false, 1, 9);
    ASSERT_NE(c, nullptr);
    h.Step(2);
    // Fixes the starting point: the walk is playing before the request that cannot be met.
    ASSERT_EQ(c->lastPlayedClip(), "knight_walk");
    c->AnimChange(AP::Cart);
    EXPECT_TRUE(c->isReserveAnimChange);
    EXPECT_EQ(c->reserveAnimPattern, AP::Cart);
    EXPECT_EQ(Player(c)->CurrentClip()->name, "knight_walk");
    // Three frames give the walking step time to retry. The clip is still lacking, so the request
    // has to be held again rather than dropped.
    h.Step(3);
    EXPECT_TRUE(c->isReserveAnimChange) << "retried and kept again";
    EXPECT_EQ(c->lastPlayedClip(), "knight_walk");
}

// A frozen character is paused again after any request.
TEST_F(AnimChange, FrozenCharacterStaysPaused) {
    CC* c = Make(CID::Knight, false, 1, 9);
    ASSERT_NE(c, nullptr);
    h.Step(2);
    // Set by hand after the figure is ready, so the pause checked below has to come from the
    // request.
    c->isScreenStop = true;
    c->AnimChange(AP::Damage);
    EXPECT_TRUE(Player(c)->isPaused());
}

// No request does anything before the figure's player is known.
TEST_F(AnimChange, IgnoredBeforeTheFigureIsReady) {
    CC* c = Make(CID::Knight, false, 1, 9);
    ASSERT_NE(c, nullptr);
    // No frame has run since Make, so the player is not known yet.
    c->AnimChange(AP::Attack);
    EXPECT_EQ(c->lastPlayedClip(), "");
    // The early request is dropped, not reserved for later, unlike one for a missing clip.
    EXPECT_FALSE(c->isReserveAnimChange);
}
