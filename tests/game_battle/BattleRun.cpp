#include "BattleRun.h"

#include <cstdlib>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/battle/board/GameMain.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleExecutionOrder.h"
#include "game/common/state/SaveDataManager.h"
#include "game/scenes/GameScenes.h"

using GS = BattleManager::GameStat;
using CID = Constants::CharacterID;
using TNo = TutorialManager::TutorialNo;

namespace {

// Stands where the board will be: after the director in each step, it makes the board's call
// to the skill buttons and releases the planned monsters while the director is in Battle.
class BoardStandIn : public engine::Component {
public:
    // Must be in ascending order of step: the release loop stops at the first entry that is not
    // yet due.
    std::vector<PlannedSpawn> plan;
    size_t next = 0;
    int step = 0;
    int released = 0;

    void FixedUpdate() override {
        // Counts in every state, before the early return, so planned steps are measured from the
        // first frame and not from the start of Battle.
        ++step;
        BattleManager* bm = BattleRun::Director();
        if (!bm || bm->currentStat != GS::Battle) return;
        bm->SkillDelayUpdate();
        // Everything overdue comes out together: with entries at 0, 90 and 180 and Battle reached
        // at step 200, three monsters are released in that one step.
        while (next < plan.size() && plan[next].step <= step) {
            bm->MonsterSpawn(plan[next].id, plan[next].level);
            ++next;
            ++released;
        }
    }
};

}  // namespace

// Every(90, {A, B, C}) gives A at 0, B at 90, C at 180 and A again at 270; an entry falling
// exactly on `until` is included. everySteps must be positive or the loop does not end, and ids
// must not be empty because of the modulo.
std::vector<PlannedSpawn> BattlePlan::Every(int everySteps, std::vector<CID> ids, int level, int firstStep, int until) {
    std::vector<PlannedSpawn> out;
    size_t k = 0;
    for (int s = firstStep; s <= until; s += everySteps) out.push_back({s, ids[k++ % ids.size()], level});
    return out;
}

std::vector<GS> BattleOutcome::States() const {
    std::vector<GS> out;
    for (const auto& c : timeline) out.push_back(c.stat);
    return out;
}

BattleManager* BattleRun::Director() { return engine::FindObjectOfType<BattleManager>(); }

const char* BattleRun::Name(GS s) {
    switch (s) {
    case GS::Wait: return "Wait";
    case GS::Story: return "Story";
    case GS::Zoom: return "Zoom";
    case GS::Battle: return "Battle";
    case GS::Dead: return "Dead";
    case GS::Over: return "Over";
    case GS::ClearWait: return "ClearWait";
    case GS::Clear: return "Clear";
    case GS::Tutorial: return "Tutorial";
    case GS::Stop: return "Stop";
    }
    return "?";
}

BattleManager* BattleRun::Build(engine::TestHarness& h, const BattlePlan& plan) {
    if (std::getenv("QP_ECHO_LOGS")) h.EchoLogs(true);
    RegisterGameScenes();
    engine::ExecutionOrder::Set<BoardStandIn>(BattleExecutionOrder::ValueOf("GameMain"));
    Main::currentBattleMode = plan.mode;
    Main::NextStageSet(plan.area, plan.stage);
    h.Boot("Game");
    // Repeated so that the plan's mode and stage hold from here on, whatever booting the scene did
    // to them.
    Main::currentBattleMode = plan.mode;
    Main::NextStageSet(plan.area, plan.stage);
    // Seeded after Boot, so the draws taken while the scene was built do not shift those of the
    // battle.
    engine::Random::InitState(plan.seed);
    if (plan.tutorialsDone)
        for (TNo t : {TNo::BattleStart1, TNo::BattleStart2, TNo::BeginMonsterMarge, TNo::BeginSkill})
            SaveDataManager::SetTutorialEnd(t);
    // The scene's own board stands aside for the stand-in.
    if (auto* real = engine::FindObjectOfType<GameMain>()) real->gameObject()->SetActive(false);
    auto* board = engine::GameObject::Create("GameMain")->AddComponent<BoardStandIn>();
    board->plan = plan.spawns;
    if (plan.beforeStart) plan.beforeStart();
    return Director();
}

BattleOutcome BattleRun::Run(engine::TestHarness& h, const BattlePlan& plan) {
    BattleOutcome out;
    BattleManager* bm = Build(h, plan);
    if (!bm) return out;
    // The Ref turns null if the director is destroyed during a step. The loop then ends, and
    // `final` and `gotMP` keep their defaults.
    engine::Ref<BattleManager> director = bm;
    GS last = GS::Wait;
    out.timeline.push_back({0, GS::Wait});
    float scale = engine::Time::timeScale;
    int heroIds = 0;
    for (int step = 1; step <= plan.stepCap; ++step) {
        h.Step();
        if (!director) break;
        // A hero is new when its id is above the highest seen so far: after 2, a list holding 2, 5
        // and 6 adds two. This relies on ids rising along the list, and a hero that comes and goes
        // within one step is not counted.
        for (auto& c : director->controllers)
            if (!c->GetisPlayer() && c->charaID > heroIds) {
                heroIds = c->charaID;
                ++out.heroesSpawned;
            }
        if (engine::Time::timeScale != scale) {
            scale = engine::Time::timeScale;
            out.timeScales.push_back(scale);
        }
        // Only the state at the end of a step is seen; one entered and left within a single step
        // does not reach the timeline.
        if (director->currentStat != last) {
            last = director->currentStat;
            out.timeline.push_back({step, last});
        }
        // Called before the end check, so it also sees the step that reaches Clear or Over.
        if (plan.afterStep) plan.afterStep(step);
        out.steps = step;
        if (last == GS::Clear || last == GS::Over) break;
    }
    if (director) {
        out.final = director->currentStat;
        out.gotMP = director->gotMP;
    }
    if (auto* board = engine::FindObjectOfType<BoardStandIn>()) out.monstersReleased = board->released;
    out.savedMoney = SaveDataManager::CurrentMoney();
    out.prevGotMP = Main::prevGotMP;
    out.stageState = SaveDataManager::LoadToClearStage(plan.area, plan.stage);
    out.prologueDone = SaveDataManager::isTutorialEnd(TNo::Prologue);
    return out;
}
