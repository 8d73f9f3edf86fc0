// Cost per frame of the tween and sprite animation phases: 10,000 running tweens of every
// common kind, and 2,000 playing figures.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 30.0f;

// 10,000 endless tweens: plain values, moves, scales, paths and shakes.
void MakeTweens(std::vector<float>& values, int n) {
    values.assign(static_cast<size_t>(n), 0.0f);
    for (int i = 0; i < n; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Transform* t = nullptr;
        if (i % 10 >= 4) t = GameObject::Create("t")->transform();
        switch (i % 10) {
            case 0: case 1: case 2: case 3:
                Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1, 1 + (i % 7) * 0.1f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 4: case 5: case 6:
                Tweens::MoveLocal(t, {3, 2, 0}, 0.8f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            case 7:
                Tweens::Scale(t, 2.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 8:
                Tweens::Path(t, {{1, 1, 0}, {2, 0, 0}, {3, 1, 0}}, 1, PathSpace::Local).SetLoops(-1, LoopType::Yoyo);
                break;
            default:
                Tweens::ShakePosition(t, 1, {0.1f, 0.1f, 0}, 10, 90).SetLoops(-1);
                break;
        }
    }
}

void BM_TweenPhase(benchmark::State& state) {
    Engine::Reset();
    Random::InitState(1);
    const int n = static_cast<int>(state.range(0));
    std::vector<float> values;
    MakeTweens(values, n);
    Tweens::Advance(kFrame, kFrame);  // start values taken
    for (auto _ : state) Tweens::Advance(kFrame, kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_TweenPhase)->Arg(10000);

std::shared_ptr<const FigureDefinition> BenchFigure() {
    std::string error;
    return FigureLibrary::Parse(R"({"look": {"shape": "ellipse", "color": "#FFFFFF", "size": [100, 100]},
        "clips": [{"name": "walk", "frames": 24, "fps": 30, "plays": 0},
                  {"name": "attack", "frames": 18, "fps": 30, "plays": 1}]})",
                                "bench", "bench.json", &error);
}

void MakeFigures(int n) {
    auto def = BenchFigure();
    for (int i = 0; i < n; ++i) GameObject::Create("figure")->AddComponent<SpriteAnimationPlayer>()->SetDefinition(def);
    Engine::FrameTicks(Engine::kTicksPerFixedStep);  // ready from this frame on
    int i = 0;
    for (GameObject* go : World::Objects()) {
        if (auto* p = go->GetComponent<SpriteAnimationPlayer>()) {
            p->Play(i % 4 == 0 ? "attack" : "walk", 0, i % 5, 0);
            ++i;
        }
    }
}

void BM_AnimationPhase(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    MakeFigures(n);
    for (auto _ : state) SpriteAnimationPlayer::AdvanceAll(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_AnimationPhase)->Arg(2000);

// 2,000 figures of which one in twenty plays; the rest have ended their play or are paused, as
// on the merge board and in most menus.
void BM_AnimationPhaseMostlyIdle(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    MakeFigures(n);
    int i = 0;
    for (GameObject* go : World::Objects()) {
        if (auto* p = go->GetComponent<SpriteAnimationPlayer>()) {
            if (i % 20 == 1) p->Pause(true);
            else if (i % 20 != 0) p->Stop();
            ++i;
        }
    }
    for (auto _ : state) SpriteAnimationPlayer::AdvanceAll(kFrame);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_AnimationPhaseMostlyIdle)->Arg(2000);

// Short sequences of two scale tweens (up in 0.1 s, back in 0.2 s), as each damage number
// plays: a ninth of the transforms start a new one every frame, so about all are running.
void BM_ShortScaleSequences(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    std::vector<Transform*> ts;
    for (int i = 0; i < n; ++i) ts.push_back(GameObject::Create("number")->transform());
    size_t next = 0;
    auto start = [&] {
        for (int k = 0; k < n / 9; ++k) {
            Transform* t = ts[next++ % ts.size()];
            Tweens::KillByTarget(t);
            t->localScale = Vector3::zero();
            auto seq = Tweens::NewSequence();
            seq.Append(Tweens::Scale(t, Vector3{1.2f, 1.2f, 1}, 0.1f).SetEase(Ease::Linear));
            seq.Append(Tweens::Scale(t, Vector3{1, 1, 1}, 0.2f).SetEase(Ease::Linear));
            seq.SetTarget(t).LinkTo(t);
        }
    };
    for (int f = 0; f < 9; ++f) {
        start();
        Tweens::Advance(kFrame, kFrame);
    }
    for (auto _ : state) {
        start();
        Tweens::Advance(kFrame, kFrame);
    }
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_ShortScaleSequences)->Arg(900);

// A whole engine frame carrying both loads.
void BM_FrameWithTweensAndFigures(benchmark::State& state) {
    Engine::Reset();
    Random::InitState(1);
    std::vector<float> values;
    MakeTweens(values, 10000);
    MakeFigures(2000);
    for (auto _ : state) Engine::FrameTicks(Engine::kTicksPerFixedStep);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithTweensAndFigures);

}  // namespace

BENCHMARK_MAIN();
