// The scripted player's own choices between frames: the pick of the pair to merge on a crowded
// board (weighed within groups of equal cells, against weighing every ordered pair), and the
// look-up of two button names among many objects (in one walk, against one walk per name).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "autoplayer/MergeChoice.h"
#include "autoplayer/PlayerHand.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"

namespace {

using CID = Constants::CharacterID;

// A full board of a few kinds of foods and monsters, as in a battle's middle.
void CrowdedBoard(FoodsImage* (&occ)[25]) {
    const CID kinds[] = {CID::Slime, CID::Skelton, CID::Kinoko};
    std::mt19937 rng(5);
    for (auto& c : occ) {
        c = engine::GameObject::Create("cell")->AddComponent<FoodsImage>();
        c->isActive = true;
        c->isPosion = rng() % 12 == 0;
        c->isMonster = rng() % 3 == 0;
        c->currentFoodID = kinds[rng() % 3];
        c->margeLv = c->isMonster ? 1 + static_cast<int>(rng() % 3) : 0;
    }
}

void BM_MergeChoiceGroups(benchmark::State& state) {
    engine::TestHarness h;
    FoodsImage* occ[25];
    CrowdedBoard(occ);
    auto canMerge = [](CID, int level) { return level < 3; };
    for (auto _ : state) benchmark::DoNotOptimize(MergeChoice::Pick(occ, canMerge));
}
BENCHMARK(BM_MergeChoiceGroups);

void BM_MergeChoiceEveryPair(benchmark::State& state) {
    engine::TestHarness h;
    FoodsImage* occ[25];
    CrowdedBoard(occ);
    auto canMerge = [](CID, int level) { return level < 3; };
    for (auto _ : state) {
        int from = -1, to = -1, best = -1;
        for (int a = 0; a < 25; ++a) {
            if (!occ[a]->isActive || occ[a]->isPosion) continue;
            for (int b = 0; b < 25; ++b)
                if (a != b && occ[b]->FoodisSame(*occ[a]) && canMerge(occ[b]->currentFoodID, occ[b]->margeLv) &&
                    10 * occ[a]->margeLv > best)
                    best = 10 * occ[a]->margeLv, from = a, to = b;
        }
        benchmark::DoNotOptimize(from + to);
    }
}
BENCHMARK(BM_MergeChoiceEveryPair);

// `state.range(0)` objects, none of them the buttons asked for (as while a popup is awaited).
void NamedAmong(benchmark::State& state, bool oneWalk) {
    engine::TestHarness h;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create(i % 2 ? "Image" : "Button");
    const std::string names[2] = {"MapButton", "ToChallengeButton"};
    for (auto _ : state) {
        engine::GameObject* found[2];
        if (oneWalk) {
            PlayerHand::NamedEach(names, found, 2);
        } else {
            found[0] = PlayerHand::Named(names[0]);
            found[1] = PlayerHand::Named(names[1]);
        }
        benchmark::DoNotOptimize(found[0]);
        benchmark::DoNotOptimize(found[1]);
    }
}
void BM_NamedEachTwoNames(benchmark::State& state) { NamedAmong(state, true); }
void BM_NamedTwice(benchmark::State& state) { NamedAmong(state, false); }
BENCHMARK(BM_NamedEachTwoNames)->Arg(2000);
BENCHMARK(BM_NamedTwice)->Arg(2000);

}  // namespace

BENCHMARK_MAIN();
