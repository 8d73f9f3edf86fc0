#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"
#include "engine/world/Camera.h"
#include "game/battle/board/GameMain.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/state/TutorialManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/haptics/FakeHaptics.h"
#include "platform/haptics/Haptics.h"

// The scene "Game" built for stage 1-1 on the test harness with the real board. Touches are
// given in world points and turned into screen pixels through the scene's camera.
class BoardFixture : public ::testing::Test {
protected:
    using CID = Constants::CharacterID;
    using GS = BattleManager::GameStat;
    using TNo = TutorialManager::TutorialNo;

    engine::TestHarness h;
    GameMain* board = nullptr;
    BattleManager* bm = nullptr;
    platform::FakeHaptics* haptics = nullptr;

    void Build(uint32_t seed = 1, bool tutorialsDone = true, uint8_t area = 1, uint8_t stage = 1) {
        if (std::getenv("QP_ECHO_LOGS")) h.EchoLogs(true);
        RegisterGameScenes();
        Main::SetNormalBattle();
        Main::NextStageSet(area, stage);
        h.Boot("Game");
        Main::SetNormalBattle();
        Main::NextStageSet(area, stage);
        engine::Random::InitState(seed);
        haptics = platform::Haptics::SetBackend(std::make_unique<platform::FakeHaptics>());
        if (tutorialsDone)
            for (TNo t : {TNo::BattleStart1, TNo::BattleStart2, TNo::BeginMonsterMarge, TNo::BeginSkill})
                SaveDataManager::SetTutorialEnd(t);
        board = engine::FindObjectOfType<GameMain>();
        bm = engine::FindObjectOfType<BattleManager>();
        ASSERT_NE(board, nullptr);
        ASSERT_NE(bm, nullptr);
    }
    // Builds and runs until the director is in Battle.
    void BuildToBattle(uint32_t seed = 1) {
        Build(seed);
        ASSERT_TRUE(h.StepUntil([this] { return bm->currentStat == GS::Battle; }, 30 * 30));
        h.Step();
    }

    engine::Vector2 Screen(engine::Vector3 world) const {
        engine::Vector3 s = board->camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    engine::Vector3 Cell(int x, int y) const { return board->foodPanels[x][y]->transform()->position(); }
    FoodsImage* Occ(int x, int y) const { return board->foodsImage[x][y].get(); }
    FoodPanel* Panel(int x, int y) const { return board->foodPanels[x][y].get(); }
    // The finger point that shows the dragged item over a cell.
    engine::Vector3 Under(int x, int y) const { return Cell(x, y) - engine::Vector3(0, board->fingerCheckY, 0); }

    // Sets a cell's occupant: a food (level 0), a monster of a level, or a potion.
    void Set(int x, int y, CID id, int level = 0) {
        FoodsImage* f = Occ(x, y);
        f->StatusClear();
        f->FoodSet(id);
        for (int i = 0; i < level; ++i) f->StatusMergeUp();
        f->gameObject()->SetActive(true);
    }
    // Fills the board with a checker of two foods that never match their neighbours' pattern:
    // nothing merges unless a test places it.
    void Neutral() {
        const CID ids[] = {CID::Slime, CID::Skelton, CID::Kinoko};
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 5; ++y) Set(x, y, ids[(x + 2 * y) % 3]);
    }
    void Recipe(CID id, uint8_t level) {
        auto& r = SaveDataManager::lecipeData;
        if (r.size() <= static_cast<size_t>(id)) r.resize(static_cast<size_t>(id) + 1, 0);
        r[static_cast<size_t>(id)] = level;
    }

    void Down(engine::Vector3 w) {
        h.TouchDown(Screen(w));
        h.Step();
    }
    void Move(engine::Vector3 w, int steps = 1) {
        h.TouchMove(Screen(w));
        h.Step(steps);
    }
    void Up(engine::Vector3 w) {
        h.TouchUp(Screen(w));
        h.Step();
    }
    // Press a cell, drag the item over another, hold `holdSteps`, release there.
    void Drag(int fx, int fy, int tx, int ty, int holdSteps = 2) {
        Down(Cell(fx, fy));
        Move(Under(tx, ty), holdSteps);
        Up(Under(tx, ty));
    }
    int TimerOf(int x, int y) const {
        int n = 0;
        for (int no : board->timersNo) n += no == x + 5 * y;
        return n;
    }
};
