#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/testing/TestHarness.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/Constants.h"
#include "game/common/state/Main.h"

// A whole battle headless on the test harness: the scene "Game" is built for a stage, the board
// is stood in for by a component that makes the board's one call each Battle step
// (SkillDelayUpdate) and releases the planned monsters (MonsterSpawn) in Battle, and the run
// goes on until the battle is won, lost or the step cap is reached.
struct PlannedSpawn {
    int step = 0;  // fixed steps since the first frame; released on the first Battle step from then on
    Constants::CharacterID id = Constants::CharacterID::Slime;
    int level = 1;
};

struct BattlePlan {
    uint8_t area = 1;
    uint8_t stage = 1;
    Main::BattleMode mode = Main::BattleMode::Normal;
    uint32_t seed = 1;
    std::vector<PlannedSpawn> spawns;
    int stepCap = 30 * 240;
    bool tutorialsDone = true;
    // Called once after the scene is built and before the first frame (extra set-up).
    std::function<void()> beforeStart;
    // Called after every step with the step number (extra checks or input).
    std::function<void(int)> afterStep;

    // A monster every `everySteps` from `firstStep` on, cycling through `ids`, up to `until`.
    static std::vector<PlannedSpawn> Every(int everySteps, std::vector<Constants::CharacterID> ids, int level = 1,
                                           int firstStep = 0, int until = 30 * 240);
};

struct StatChange {
    int step = 0;
    BattleManager::GameStat stat = BattleManager::GameStat::Wait;
    bool operator==(const StatChange& o) const { return step == o.step && stat == o.stat; }
};

struct BattleOutcome {
    BattleManager::GameStat final = BattleManager::GameStat::Wait;
    int steps = 0;
    std::vector<StatChange> timeline;
    std::vector<float> timeScales;  // each change of the time scale, in order
    uint32_t gotMP = 0;             // the director's gain
    uint32_t savedMoney = 0;        // "CurrentMoney" after the run
    uint32_t prevGotMP = 0;
    Constants::ClearStat stageState = Constants::ClearStat::None;
    bool prologueDone = false;
    int heroesSpawned = 0;
    int monstersReleased = 0;

    std::vector<BattleManager::GameStat> States() const;
};

class BattleRun {
public:
    // Runs a whole battle on `h` (a fresh harness).
    static BattleOutcome Run(engine::TestHarness& h, const BattlePlan& plan);
    // Builds the scene for the plan and runs no frame (for tests that drive it themselves).
    static BattleManager* Build(engine::TestHarness& h, const BattlePlan& plan);
    static BattleManager* Director();
    static const char* Name(BattleManager::GameStat s);
};
