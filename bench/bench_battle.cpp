// Cost of one pass of the battle loop: N board monsters and N heroes walking towards each other
// on stage 1-1 (no wave comes), each looking for a target in range. Every pass puts the figures
// back where they started, so each one walks and searches the same way.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"
#include "game/battle/characters/CharacterController.h"
#include "game/battle/director/BattleManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/tables/EnemySpawnData.h"
#include "game/scenes/GameScenes.h"

namespace {

using CID = Constants::CharacterID;
using TNo = TutorialManager::TutorialNo;

// Stage 1-1's battle with no waves of its own and `state.range(0)` monsters and heroes made on
// the field; null (and the benchmark skipped) when the battle does not start.
BattleManager* ArmyOnField(engine::TestHarness& h, benchmark::State& state) {
    engine::Log::SetEnabled(false);
    RegisterGameScenes();
    Main::currentBattleMode = Main::BattleMode::Normal;
    Main::NextStageSet(1, 1);
    h.Boot("Game");
    for (TNo t : {TNo::BattleStart1, TNo::BattleStart2, TNo::BeginMonsterMarge, TNo::BeginSkill})
        SaveDataManager::SetTutorialEnd(t);
    EnemySpawns& s = EnemySpawnData::StageAreaData[Constants::GetStageCnt(1, 1)];
    s.Per1 = s.Per2 = s.Per3 = s.Per4 = s.Per5 = s.Per6 = s.Per7 = s.Per8 = s.Per9 = 0;
    s.BossCnt = 200;
    auto* bm = engine::FindObjectOfType<BattleManager>();
    if (!bm || !h.StepUntil([&] { return bm->currentStat == BattleManager::GameStat::Battle; }, 600)) {
        state.SkipWithError("no battle");
        return nullptr;
    }
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        bm->CharactorGenerator(i % 2 ? CID::Golem : CID::Slime, true, 0, 1);
        bm->CharactorGenerator(CID::Knight, false, 8.0f + 0.2f * static_cast<float>(i), 1);
    }
    return bm;
}

void BM_BattleLoopPass(benchmark::State& state) {
    engine::TestHarness h;
    BattleManager* bm = ArmyOnField(h, state);
    if (!bm) return;
    h.Step(40);  // landed, figures ready, walking
    std::vector<engine::Vector3> start;
    for (auto& c : bm->controllers) start.push_back(c->GetLocalPos());
    for (auto _ : state) {
        for (size_t i = 0; i < bm->controllers.size() && i < start.size(); ++i)
            if (engine::Transform* t = bm->controllers[i]->GetTransform()) t->localPosition = start[i];
        bm->BattleLoop();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bm->controllers.size()));
}
BENCHMARK(BM_BattleLoopPass)->Arg(5)->Arg(10)->Arg(20);

// Cost of one pass over an army that stands still (held by the pause): no figure and no part of
// the field moves, so each gauge keeps the place its last step gave it.
void BM_BattleLoopStill(benchmark::State& state) {
    engine::TestHarness h;
    BattleManager* bm = ArmyOnField(h, state);
    if (!bm) return;
    h.Step(40);
    for (auto& c : bm->controllers) c->isScreenStop = true;
    for (auto _ : state) bm->BattleLoop();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(bm->controllers.size()));
}
BENCHMARK(BM_BattleLoopStill)->Arg(10)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
