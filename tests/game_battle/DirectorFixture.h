#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "BattleRun.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/battle/challenge/ChallengeBattleManager.h"
#include "game/battle/characters/CharacterController.h"
#include "game/common/state/Constants.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/EnemySpawnData.h"

// The challenge controller as the director sees it, recording each call. Its own clocks and
// bar stay still: the test sets the flags the director reads.
class RecordingChallenge : public ChallengeBattleManager {
public:
    void Start() override {}
    void FixedUpdate() override {}
    std::vector<std::string> calls;
    EnemySpawns boss;
    bool hasBoss = false;
    // The whole string has to match. Entries for ExpUpdate include the amount, so they must be
    // asked for with their number.
    int Count(const std::string& c) const {
        int n = 0;
        for (auto& s : calls) n += s == c;
        return n;
    }
    // The call is noted first and then passed on, so the base state still changes as in a real
    // battle. ExpUpdate and MaouLvup are noted without being passed on.
    void TimerStart() override {
        calls.push_back("TimerStart");
        ChallengeBattleManager::TimerStart();
    }
    void TimerStop() override {
        calls.push_back("TimerStop");
        ChallengeBattleManager::TimerStop();
    }
    const EnemySpawns* GetSpawnBoss() override {
        calls.push_back("GetSpawnBoss");
        // The pointer leads into this object, so a test can fill in the boss beforehand and the
        // caller must not keep it longer than the controller lives.
        return hasBoss ? &boss : nullptr;
    }
    void SetSpawnFlgAndTimeReset() override {
        calls.push_back("SetSpawnFlgAndTimeReset");
        ChallengeBattleManager::SetSpawnFlgAndTimeReset();
    }
    // Runs on each ExpUpdate (a test's extra effect of a fall).
    std::function<void()> onExp;
    void ExpUpdate(uint32_t exp) override {
        calls.push_back("ExpUpdate " + std::to_string(exp));
        // Calling an empty std::function throws, so the hook is tested first.
        if (onExp) onExp();
    }
    void MaouLvup() override { calls.push_back("MaouLvup"); }
    void LvupComp() override {
        calls.push_back("LvupComp");
        ChallengeBattleManager::LvupComp();
    }
};

// The scene "Game" on stage 1-1 made quiet: no wave hero and no boss comes unless a test
// spawns one, so each test places exactly the characters it needs.
class DirectorTest : public ::testing::Test {
protected:
    using GS = BattleManager::GameStat;
    using CID = Constants::CharacterID;
    using ST = Constants::SkillType;

    engine::TestHarness h;
    BattleManager* bm = nullptr;
    RecordingChallenge* challenge = nullptr;

    static EnemySpawns& Stage(uint8_t area, uint8_t stage) {
        // This is a reference into the shared table, so a change made through it is what the
        // director reads.
        return EnemySpawnData::StageAreaData[Constants::GetStageCnt(area, stage)];
    }

    void Build(BattlePlan p = {}, bool quiet = true) {
        // The caller's hook is copied out before the field is overwritten. The new hook would
        // otherwise end up calling itself.
        auto extra = p.beforeStart;
        const uint8_t area = p.area, stage = p.stage;
        const bool challengeMode = p.mode == Main::BattleMode::Challenge;
        p.beforeStart = [this, extra, quiet, area, stage, challengeMode] {
            if (quiet) {
                EnemySpawns& s = Stage(area, stage);
                s.Per1 = s.Per2 = s.Per3 = s.Per4 = s.Per5 = s.Per6 = s.Per7 = s.Per8 = s.Per9 = 0;
                // The boss countdown starts so high that the few falls in a test do not bring him.
                s.BossCnt = 200;
            }
            if (challengeMode) {
                auto* go = engine::GameObject::Create("RecordingChallenge");
                challenge = go->AddComponent<RecordingChallenge>();
                BattleRun::Director()->challengeBManager = challenge;
            }
            // The caller's hook runs last, so a test can undo part of the quieting, for example by
            // giving one hero column a weight again.
            if (extra) extra();
        };
        bm = BattleRun::Build(h, p);
        ASSERT_NE(bm, nullptr);
    }
    void ToBattle(int cap = 400) {
        // A failed assertion leaves this helper but not the test that called it. The message names
        // the state in which the battle got stuck.
        ASSERT_TRUE(h.StepUntil([&] { return bm->currentStat == GS::Battle; }, cap)) << BattleRun::Name(bm->currentStat);
    }
    CharacterController* Hero(CID id, float x, int rank = 1) { return bm->CharactorGenerator(id, false, x, rank); }
    // A board monster, landed and standing at local x.
    CharacterController* Monster(CID id, float x, int level = 1) {
        CharacterController* c = bm->CharactorGenerator(id, true, 0, level);
        if (!c) return nullptr;
        // The reference turns empty if the monster is destroyed while it falls, so the wait tests
        // it before asking about the landing.
        engine::Ref<CharacterController> ref = c;
        h.StepUntil([&] { return !ref || !ref->GetisSpawnGroundTouch(); }, 90);
        Place(c, x);
        return c;
    }
    static void Place(CharacterController* c, float x) {
        // Only x is changed. The height, and with it a fall in progress, stays as it was.
        if (c && c->animCharacter) c->animCharacter->transform()->localPosition.x = x;
    }
    size_t Heroes() const {
        size_t n = 0;
        for (auto& c : bm->controllers) n += !c->GetisPlayer();
        return n;
    }
    float RigX() const { return bm->transform()->position().x; }
};
