// Cost of the touch test: one screen point tested against a camera canvas holding N panels of
// four images each (the board and the battle's buttons are such trees), with a few objects
// outside any canvas and a world camera, as the tree stands still or changes between tests;
// and looking up components on an object with several. Then the user interface's frame calls:
// canvases (a few roots with nested canvases below), a scrolled list laid out by a column and
// a size fitter, and the controls' state tints; rectangles of deep chains and resizes; a
// camera's screen-to-world point.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

namespace {

RectTransform* Rect(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

void BuildScene(int panels) {
    auto* cg = GameObject::Create("Main Camera");
    cg->tag = "MainCamera";
    cg->transform()->localPosition = {0, 0, -10};
    auto* camera = cg->AddComponent<Camera>();
    camera->orthographicSize = 6.67f;
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(camera);
    canvas->UpdateRoot();
    for (int i = 0; i < panels; ++i) {
        auto* panel = Rect("Panel", canvas->gameObject(), {static_cast<float>(i % 10) * 70 - 320, static_cast<float>(i / 10) * 70 - 600},
                           {64, 64});
        panel->gameObject()->AddComponent<CanvasGroup>();
        panel->gameObject()->AddComponent<Image>();
        auto* icon = Rect("Icon", panel->gameObject(), {0, 0}, {48, 48})->gameObject();
        icon->AddComponent<Image>()->raycastTarget = false;
        auto* button = Rect("Button", panel->gameObject(), {20, -20}, {20, 20})->gameObject();
        button->AddComponent<Image>();
        button->AddComponent<Button>();
        Rect("Label", panel->gameObject(), {0, -28}, {60, 12})->gameObject()->AddComponent<Text>()->raycastTarget = false;
    }
    // The battle field: sprites with colliders outside every canvas.
    for (int i = 0; i < 200; ++i) {
        auto* go = GameObject::Create("Figure");
        go->transform()->localPosition = {static_cast<float>(i % 20) * 0.3f - 3, 2, 0};
        go->AddComponent<SpriteRenderer>();
        go->AddComponent<BoxCollider2D>();
    }
}

void BM_TouchTest(benchmark::State& state) {
    TestHarness h;
    BuildScene(static_cast<int>(state.range(0)));
    h.Step();
    const Vector2 misses{5, 5};  // a corner nothing covers: every candidate is tried
    const Vector2 panel{375 - 320 + 20, 667 - 600 - 20};
    for (auto _ : state) {
        benchmark::DoNotOptimize(EventSystem::Raycast(misses));
        benchmark::DoNotOptimize(EventSystem::Raycast(panel));
    }
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_TouchTest)->Arg(25)->Arg(100)->Arg(400);

// The same touch tests with a change between them: a label switched on and off (it takes no
// touches, so the remembered walk holds) or a button switched (the walk is made again).
void BM_TouchTestAfterChange(benchmark::State& state) {
    TestHarness h;
    BuildScene(100);
    h.Step();
    const bool touchable = state.range(0) != 0;
    GameObject* changed = GameObject::Find(touchable ? "Button" : "Label");
    const Vector2 panel{375 - 320 + 20, 667 - 600 - 20};
    for (auto _ : state) {
        changed->SetActive(!changed->activeSelf());
        benchmark::DoNotOptimize(EventSystem::Raycast(panel));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TouchTestAfterChange)->ArgName("touchable")->Arg(0)->Arg(1);

void BM_GetComponent(benchmark::State& state) {
    TestHarness h;
    auto* go = Rect("Panel", GameObject::Create("Canvas"), {0, 0}, {64, 64})->gameObject();
    go->AddComponent<CanvasGroup>();
    go->AddComponent<Image>();
    go->AddComponent<Button>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(go->GetComponent<Canvas>());
        benchmark::DoNotOptimize(go->GetComponent<Graphic>());
        benchmark::DoNotOptimize(go->GetComponent<Button>());
    }
    state.SetItemsProcessed(state.iterations() * 3);
}
BENCHMARK(BM_GetComponent);

// Canvas::Update and LateUpdate on every canvas of 4 screen-space roots holding `nested`
// canvases each, a few levels down: what the frame loop does for them twice a frame.
void BM_CanvasFrameCalls(benchmark::State& state) {
    TestHarness h;
    auto* cg = GameObject::Create("Main Camera");
    auto* camera = cg->AddComponent<Camera>();
    std::vector<Canvas*> all;
    for (int r = 0; r < 4; ++r) {
        auto* root = GameObject::Create("Root")->AddComponent<Canvas>();
        root->renderMode = RenderMode::ScreenSpaceCamera;
        root->SetWorldCamera(camera);
        all.push_back(root);
        GameObject* parent = root->gameObject();
        for (int i = 0; i < state.range(0); ++i) {
            GameObject* holder = Rect("Holder", parent, {0, 0}, {100, 100})->gameObject();
            holder->AddComponent<Image>();
            auto* nested = Rect("Nested", holder, {0, 0}, {80, 80})->gameObject()->AddComponent<Canvas>();
            all.push_back(nested);
            if (i % 3 == 2) parent = nested->gameObject();
        }
    }
    h.Step();
    for (auto _ : state) {
        for (Canvas* c : all) c->Update();
        for (Canvas* c : all) c->LateUpdate();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(all.size()) * 2);
}
BENCHMARK(BM_CanvasFrameCalls)->Arg(6);

// A camera's screen-to-world point (touch tests and drags ask it), with the camera on its own or
// below a parent.
void BM_ScreenToWorldPoint(benchmark::State& state) {
    TestHarness h;
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    if (state.range(0)) cam->transform()->SetParent(GameObject::Create("Rig")->transform());
    cam->transform()->localPosition = {1, 2, -10};
    float x = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(cam->ScreenToWorldPoint({x, 300, 0}));
        x = x < 700 ? x + 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScreenToWorldPoint)->ArgName("parented")->Arg(0)->Arg(1);

// A scroll view's content (a column with a size fitter) of `rows` rows, each a row column
// holding an image and a label: the layout, scroll and control calls of one frame end.
void BM_ListFrameEnd(benchmark::State& state) {
    TestHarness h;
    auto* cg = GameObject::Create("Main Camera");
    auto* camera = cg->AddComponent<Camera>();
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(camera);
    auto* view = Rect("View", canvas->gameObject(), {0, 0}, {600, 900});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = Rect("Content", view->gameObject(), {0, 0}, {600, 100});
    content->gameObject()->AddComponent<VerticalLayoutGroup>()->spacing = 8;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    scroll->SetContent(content);
    for (int i = 0; i < state.range(0); ++i) {
        auto* row = Rect("Row", content->gameObject(), {0, 0}, {560, 120})->gameObject();
        row->AddComponent<VerticalLayoutGroup>();
        row->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        Rect("Icon", row, {0, 0}, {100, 80})->gameObject()->AddComponent<Image>();
        auto* button = Rect("Buy", row, {0, 0}, {200, 40})->gameObject();
        button->AddComponent<Image>();
        button->AddComponent<Button>();
    }
    h.Step();
    std::vector<Component*> calls;
    for (auto* c : content->gameObject()->GetComponentsInChildren<VerticalLayoutGroup>()) calls.push_back(c);
    for (auto* c : content->gameObject()->GetComponentsInChildren<ContentSizeFitter>()) calls.push_back(c);
    calls.push_back(scroll);
    for (auto* c : content->gameObject()->GetComponentsInChildren<Button>()) calls.push_back(c);
    for (auto _ : state)
        for (Component* c : calls) c->LateUpdate();
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(calls.size()));
}
BENCHMARK(BM_ListFrameEnd)->Arg(8)->Arg(32);

// A rectangle's rect() at the end of a chain of `depth` stretched rectangles (its size is
// worked out through every parent's), and a resize of a list of `depth` rows that keeps each
// row where it hangs.
void BM_RectOfChain(benchmark::State& state) {
    TestHarness h;
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    GameObject* at = canvas->gameObject();
    RectTransform* leaf = nullptr;
    for (int i = 0; i < state.range(0); ++i) {
        leaf = Rect("Level", at, {0, 0}, {-10, -10});
        leaf->anchorMin = {0, 0};
        leaf->anchorMax = {1, 1};
        at = leaf->gameObject();
    }
    for (auto _ : state) benchmark::DoNotOptimize(leaf->rect());
}
BENCHMARK(BM_RectOfChain)->Arg(4)->Arg(12);

void BM_ResizeKeepingLayout(benchmark::State& state) {
    TestHarness h;
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    auto* content = Rect("Content", canvas->gameObject(), {0, 0}, {600, 100});
    for (int i = 0; i < state.range(0); ++i) {
        auto* row = Rect("Row", content->gameObject(), {0, static_cast<float>(-40 * i)}, {560, 36});
        Rect("Label", row->gameObject(), {0, 0}, {500, 30});
    }
    float grow = 0;
    for (auto _ : state) {
        grow = grow > 400 ? 0 : grow + 1;
        content->ResizeKeepingLayout({600, 100 + grow});
    }
}
BENCHMARK(BM_ResizeKeepingLayout)->Arg(8)->Arg(32);

}  // namespace

BENCHMARK_MAIN();
