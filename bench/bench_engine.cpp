// Cost of the engine core: one frame with many active components, and the set-up and tear-down
// of many objects.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/world/Camera.h"

using namespace engine;

namespace {
struct Spinner : Component {
    float angle = 0;
    void FixedUpdate() override { transform()->localRotationZ += 0.01f; }
    void Update() override { angle += Time::deltaTime; }
};

struct Turner : Component {
    void FixedUpdate() override { transform()->localRotationZ += 0.01f; }
};

void Frame() { Engine::FrameTicks(Engine::kTicksPerFixedStep); }

void BM_FrameWithActiveComponents(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("c")->AddComponent<Spinner>();
    Frame();  // Start calls
    for (auto _ : state) Frame();
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithActiveComponents)->Arg(1000)->Arg(10000)->Arg(100000);

// The same with two in three objects switched off (hidden popups, pooled figures): the walks
// pass over their components.
void BM_FrameWithMostComponentsSwitchedOff(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("c");
        go->AddComponent<Spinner>();
        if (i % 3) go->SetActive(false);
    }
    Frame();
    for (auto _ : state) Frame();
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithMostComponentsSwitchedOff)->Arg(1000)->Arg(10000)->Arg(100000);

// Nine in ten components switched off one by one (their objects stay active), in the lists of
// two execution orders: the walks pass over whole words of switched-off components at a time.
void BM_FrameWithFewComponentsSwitchedOn(benchmark::State& state) {
    Engine::Reset();
    ExecutionOrder::Set<Turner>(5);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("c");
        Component* c = i % 2 ? static_cast<Component*>(go->AddComponent<Spinner>()) : go->AddComponent<Turner>();
        if (i % 10) c->SetEnabled(false);
    }
    Frame();
    for (auto _ : state) Frame();
    state.SetItemsProcessed(state.iterations() * n);
    ExecutionOrder::Set<Turner>(0);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithFewComponentsSwitchedOn)->Arg(1000)->Arg(10000)->Arg(100000);

// Board cells, most with nothing to do: each checks a flag in its fixed step (arg 0), or takes
// the call out of the walks until it has work again (arg 1). One in ten has work each frame and
// hands it on to the cell before it (so it moves one cell a frame).
struct Cell : Component {
    bool busy = false, rests = false;
    Cell* next = nullptr;
    void Give() {
        busy = true;
        if (rests) SetFrameCallsResting(kFixedUpdateCall, false);
    }
    void FixedUpdate() override {
        if (busy) {
            busy = false;
            next->Give();
        }
        if (rests && !busy) SetFrameCallsResting(kFixedUpdateCall, true);
    }
};
void BM_FrameWithIdleCellsResting(benchmark::State& state) {
    Engine::Reset();
    constexpr int kCells = 500;
    std::vector<Cell*> cells;
    for (int i = 0; i < kCells; ++i) cells.push_back(GameObject::Create("cell")->AddComponent<Cell>());
    for (int i = 0; i < kCells; ++i) {
        cells[static_cast<size_t>(i)]->next = cells[static_cast<size_t>((i + kCells - 1) % kCells)];
        cells[static_cast<size_t>(i)]->rests = state.range(0) != 0;
        if (i % 10 == 0) cells[static_cast<size_t>(i)]->Give();
    }
    Frame();
    for (auto _ : state) Frame();
    state.SetItemsProcessed(state.iterations() * kCells);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithIdleCellsResting)->Arg(0)->Arg(1);

// The whole-process benchmark's world: each object one endless tween and one component.
void MakeTweeningObjects(int n) {
    for (int i = 0; i < n; ++i) {
        GameObject* go = GameObject::Create("mover");
        go->AddComponent<Turner>();
        Tweens::MoveX(go->transform(), 10.0f, 1.0f).SetRelative().SetEase(Ease::OutBack).SetLoops(-1, LoopType::Restart);
    }
}

void BM_FrameWithTweeningObjects(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    MakeTweeningObjects(n);
    Frame();
    for (auto _ : state) Frame();
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithTweeningObjects)->Arg(1000)->Arg(10000)->Arg(100000);

// What a frame costs around the components' own calls: a few components, one finger held still
// (no touch events), no routines, delayed calls or tweens; the phases and the bookkeeping of
// the frame loop are what is left.
void BM_QuietFrame(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 8; ++i) GameObject::Create("c")->AddComponent<Spinner>();
    Input::FeedTouchDown(0, {100, 200});
    Frame();
    Frame();
    for (auto _ : state) Frame();
    Engine::Reset();
}
BENCHMARK(BM_QuietFrame);

// Loading a scene of N tweening objects (built, woken, started in the first frame) and
// unloading it by loading an empty scene.
void BM_LoadAndUnloadScene(benchmark::State& state) {
    Engine::Reset();
    Log::SetEnabled(false);
    const int n = static_cast<int>(state.range(0));
    const std::string name = "Bench" + std::to_string(n);
    SceneManager::RegisterScene(name, [n] { MakeTweeningObjects(n); });
    SceneManager::RegisterScene("BenchEmpty", [] {});
    Engine::Boot("BenchEmpty");
    for (auto _ : state) {
        SceneManager::LoadScene(name);
        Frame();  // applies the load
        Frame();  // Start calls
        SceneManager::LoadScene("BenchEmpty");
        Frame();  // unloads
    }
    state.SetItemsProcessed(state.iterations() * n);
    Engine::Reset();
    Log::SetEnabled(true);
}
BENCHMARK(BM_LoadAndUnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Loading and unloading a scene shaped like a screen of cards: rows of objects, each with a few
// components and children of its own (what scene changes in the game mostly make and free).
struct CardPart : Component {
    int value = 0;
};
struct CardFace : Component {
    float shade = 1;
};
void BM_LoadAndUnloadCardScene(benchmark::State& state) {
    Engine::Reset();
    Log::SetEnabled(false);
    const int rows = static_cast<int>(state.range(0));
    SceneManager::RegisterScene("BenchCards", [rows] {
        GameObject* root = GameObject::Create("Cards");
        for (int r = 0; r < rows; ++r) {
            GameObject* row = GameObject::Create("Row" + std::to_string(r), root->transform());
            for (int c = 0; c < 6; ++c) {
                GameObject* card = GameObject::Create("Card" + std::to_string(c), row->transform());
                card->AddComponent<CardPart>();
                card->AddComponent<CardFace>();
                for (const char* part : {"Icon", "NoOpen", "NoLookMark"})
                    GameObject::Create(part, card->transform())->AddComponent<CardFace>();
            }
        }
    });
    SceneManager::RegisterScene("BenchEmpty", [] {});
    Engine::Boot("BenchEmpty");
    for (auto _ : state) {
        SceneManager::LoadScene("BenchCards");
        Frame();
        SceneManager::LoadScene("BenchEmpty");
        Frame();
    }
    state.SetItemsProcessed(state.iterations() * rows * 6 * 4);
    Engine::Reset();
    Log::SetEnabled(true);
}
BENCHMARK(BM_LoadAndUnloadCardScene)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

// Switching trees off and on, as popups and effects are: each tree a root with 8 children,
// each object with a component that has per-frame calls and no life calls, and one in four
// with one that has OnEnable and OnDisable.
struct Watcher : Component {
    int switches = 0;
    void OnEnable() override { ++switches; }
    void OnDisable() override { ++switches; }
};
void BM_SwitchTreesOffAndOn(benchmark::State& state) {
    Engine::Reset();
    std::vector<GameObject*> roots;
    for (int t = 0; t < 50; ++t) {
        GameObject* root = GameObject::Create("tree");
        roots.push_back(root);
        for (int c = 0; c < 8; ++c) {
            GameObject* child = GameObject::Create("leaf", root->transform());
            child->AddComponent<Spinner>();
            if (c % 4 == 0) child->AddComponent<Watcher>();
        }
    }
    Frame();
    for (auto _ : state) {
        for (GameObject* r : roots) r->SetActive(false);
        for (GameObject* r : roots) r->SetActive(true);
    }
    state.SetItemsProcessed(state.iterations() * 100);
    Engine::Reset();
}
BENCHMARK(BM_SwitchTreesOffAndOn);

void BM_CreateAndDestroyObjects(benchmark::State& state) {
    Engine::Reset();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Object::Destroy(GameObject::Create("tmp")->AddComponent<Spinner>()->gameObject());
        Frame();
    }
    Engine::Reset();
}
BENCHMARK(BM_CreateAndDestroyObjects);

// Making and removing 100 objects among N others, without the rest of a frame (no fixed steps
// run; the removals at the frame's end do): the cost does not grow with N.
void BM_CreateAndDestroyAmongMany(benchmark::State& state) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) GameObject::Create("bystander")->AddComponent<Turner>();
    Frame();
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) Object::Destroy(GameObject::Create("tmp")->AddComponent<Spinner>()->gameObject());
        Engine::FixedStepsOnly(0);
    }
    state.SetItemsProcessed(state.iterations() * 100);
    Engine::Reset();
}
BENCHMARK(BM_CreateAndDestroyAmongMany)->Arg(1000)->Arg(100000);

// Asking activeInHierarchy of N pooled objects six levels deep (as the animation pass does every
// frame), with one SetActive between rounds that makes every answer be worked out again. With
// `walk` set, each answer is walked up the parents instead: the cost the remembered answer saves.
void ActiveInHierarchyDeepPool(benchmark::State& state, bool walk) {
    Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    Transform* parent = nullptr;
    for (int depth = 0; depth < 6; ++depth) parent = GameObject::Create("level", parent)->transform();
    GameObject* toggled = GameObject::Create("toggled");
    std::vector<GameObject*> pool;
    for (int i = 0; i < n; ++i) pool.push_back(GameObject::Create("pooled", parent));
    for (auto _ : state) {
        int active = 0;
        for (int round = 0; round < 4; ++round)
            for (GameObject* go : pool) {
                if (!walk) {
                    active += go->activeInHierarchy();
                    continue;
                }
                bool on = true;
                for (Transform* t = go->transform(); t && on; t = t->parent()) on = t->gameObject()->activeSelf();
                active += on;
            }
        benchmark::DoNotOptimize(active);
        toggled->SetActive(!toggled->activeSelf());
    }
    state.SetItemsProcessed(state.iterations() * 4 * n);
    Engine::Reset();
}
void BM_ActiveInHierarchyDeepPool(benchmark::State& state) { ActiveInHierarchyDeepPool(state, false); }
void BM_ActiveInHierarchyWalkedDeepPool(benchmark::State& state) { ActiveInHierarchyDeepPool(state, true); }
BENCHMARK(BM_ActiveInHierarchyDeepPool)->Arg(300)->Arg(3000);
BENCHMARK(BM_ActiveInHierarchyWalkedDeepPool)->Arg(300)->Arg(3000);

// World positions read and written six levels down (a character under the field, the stage
// and the scene's root), as the battle does for every character every step.
void BM_WorldPositionsDownAChain(benchmark::State& state) {
    Engine::Reset();
    std::vector<Transform*> leaves;
    for (int i = 0; i < 200; ++i) {
        Transform* t = nullptr;
        for (int depth = 0; depth < 6; ++depth) {
            t = GameObject::Create("level", t)->transform();
            t->localPosition = {0.5f * static_cast<float>(depth), 1.25f, 0};
            if (depth == 2) t->localScale = {-1, 1, 1};
        }
        leaves.push_back(t);
    }
    for (auto _ : state) {
        for (Transform* t : leaves) {
            Vector3 p = t->position();
            p.x += 0.01f;
            t->SetPosition(p);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(leaves.size()));
    Engine::Reset();
}
BENCHMARK(BM_WorldPositionsDownAChain);

// The battle's shape of it: a figure two plain levels down is read and moved, and its gauge
// under a canvas scaled to pixels is placed above it (the plain levels take the short way, the
// scaled one divides).
void BM_WorldPositionsFigureAndGauge(benchmark::State& state) {
    Engine::Reset();
    Transform* field = GameObject::Create("field")->transform();
    Transform* side = GameObject::Create("side", field)->transform();
    Transform* canvas = GameObject::Create("canvas", field)->transform();
    canvas->localScale = {0.01f, 0.01f, 1};
    std::vector<std::pair<Transform*, Transform*>> pairs;
    for (int i = 0; i < 30; ++i) {
        Transform* figure = GameObject::Create("figure", side)->transform();
        figure->localPosition = {0.3f * static_cast<float>(i), -1.5f, 0};
        pairs.push_back({figure, GameObject::Create("gauge", canvas)->transform()});
    }
    for (auto _ : state) {
        for (auto& [figure, gauge] : pairs) {
            Vector3 p = figure->position();
            p.x += 0.01f;
            figure->SetPosition(p);
            gauge->SetPosition({p.x + 0.2f, p.y + 1.1f, 0});
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(pairs.size()));
    Engine::Reset();
}
BENCHMARK(BM_WorldPositionsFigureAndGauge);

// The main camera asked for among many objects and a few cameras.
void BM_MainCameraAmongObjects(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < state.range(0); ++i) GameObject::Create("thing");
    GameObject::Create("ui camera")->AddComponent<Camera>();
    GameObject* main = GameObject::Create("main camera");
    main->tag = "MainCamera";
    main->AddComponent<Camera>();
    for (auto _ : state) benchmark::DoNotOptimize(Camera::main());
    Engine::Reset();
}
BENCHMARK(BM_MainCameraAmongObjects)->Arg(3000);

}  // namespace

BENCHMARK_MAIN();
