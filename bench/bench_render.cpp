// Drawing one frame offscreen (SDL software renderer): 500 sprites and 200 texts, as the
// battle with its board and commentary might hold them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Fills a scene with a camera, a grid of sprites and a canvas of texts, then times how long
// drawing it offscreen takes. The benchmark builds the scene and runs one engine frame before the
// timed loop, which then only draws, so every pass draws the same unchanged scene. The renderer is
// set before that first frame.
void Build(int sprites, int texts) {
    auto* cg = GameObject::Create("Main Camera");
    cg->transform()->localPosition = {0, 0, -10};
    cg->AddComponent<Camera>()->orthographicSize = 6.67f;
    const PlaceholderShape shapes[] = {PlaceholderShape::Rect, PlaceholderShape::Ellipse, PlaceholderShape::RoundRect,
                                       PlaceholderShape::Diamond};
    for (int i = 0; i < sprites; ++i) {
        auto* go = GameObject::Create("s" + std::to_string(i));
        // Rows of 25: sprite 499 is in column 24, row 19, at x 3.7, y 5.4.
        go->transform()->localPosition = {-3.5f + (i % 25) * 0.3f, -6 + (i / 25) * 0.6f, 0};
        if (i % 2) go->transform()->localScale = {-1, 1, 1};
        auto* sr = go->AddComponent<SpriteRenderer>();
        // 4 and 5 share no factor, so the labelled sprites (every fifth) take each of the four
        // shapes in turn.
        sr->sprite = Sprite::Create("s", {60, 80}, {0.2f + (i % 7) * 0.1f, 0.5f, 0.8f, 1}, shapes[i % 4], i % 5 ? "" : "スライム");
        sr->sortingOrder = i % 10;
    }
    auto* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->SetWorldCamera(cg->GetComponent<Camera>());
    for (int i = 0; i < texts; ++i) {
        auto* go = GameObject::Create("t" + std::to_string(i), canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = {180, 30};
        // Four columns: text 199 lands at x 290, y 576.
        rt->SetAnchoredPosition({-280.0f + (i % 4) * 190, -600.0f + (i / 4) * 24});
        auto* t = go->AddComponent<Text>();
        t->text = "-" + std::to_string(100 + i) + " 魔王";
        t->fontSize = 20;
    }
}

void BM_DrawFrameOffscreen(benchmark::State& state) {
    // The last 0 keeps a driver already set in the environment. This comes before the renderer is
    // made because SDL reads the variable when its video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    Log::SetEnabled(false);
    Engine::Reset();
    RenderSystem::SetRenderer(SdlRenderer::CreateOffscreen(Screen::width, Screen::height));
    Build(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Engine::FrameTicks(Engine::kTicksPerFixedStep);  // Start calls, glyphs and text pictures made once
    for (auto _ : state) RenderSystem::DrawFrame();
    state.SetItemsProcessed(state.iterations() * (state.range(0) + state.range(1)));
    Engine::Reset();
}
// The empty scene gives the fixed cost of a draw; taking it from the sprites-only or texts-only
// time leaves roughly that kind's share.
BENCHMARK(BM_DrawFrameOffscreen)->Args({500, 200})->Args({500, 0})->Args({0, 200})->Args({0, 0})->Unit(benchmark::kMillisecond);
}  // namespace

BENCHMARK_MAIN();
