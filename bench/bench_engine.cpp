// Cost of one frame of the engine core with many active components.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    void FixedUpdate() override { transform()->localRotationZ += 0.01f; }
    void Update() override { angle += Time::deltaTime; }
};

void BM_FrameWithActiveComponents(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("c")->AddComponent<Spinner>();
    Engine::FrameTicks(Engine::kTicksPerFixedStep);  // Start calls
    for (auto _ : state) Engine::FrameTicks(Engine::kTicksPerFixedStep);
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Arg(10000);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    Engine::Reset();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Object::Destroy(GameObject::Create("tmp")->AddComponent<Spinner>()->gameObject());
        Engine::FrameTicks(Engine::kTicksPerFixedStep);
    }
    Engine::Reset();
}
BENCHMARK(BM_CreateAndDestroyObjects);
}  // namespace

BENCHMARK_MAIN();
