#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/common/scene/FadeManager.h"
#include "game/scenes/GameScenes.h"

// The game's scenes registered and the harness ready; every sound is recorded by the null audio
// backend. Points are canvas points from the screen's centre (the 750 x 1334 design frame).
class ScreensTest : public ::testing::Test {
protected:
    ScreensTest() { RegisterGameScenes(); }

    static engine::NullAudioBackend& Audio() { return *engine::AudioSystem::null(); }
    // How often a clip started since the last ClearEvents.
    static int Plays(const std::string& clip) {
        auto played = Audio().PlayedClips();
        return static_cast<int>(std::count(played.begin(), played.end(), clip));
    }
    static engine::Vector2 ToScreen(engine::Vector2 p) { return {375 + p.x, 667 + p.y}; }
    void Tap(engine::Vector2 canvasPoint, int finger = 0) { h->Tap(ToScreen(canvasPoint), finger); }
    // The centre of an object's rectangle as a canvas point.
    static engine::Vector2 CentreOf(const engine::GameObject* go) {
        auto corners = go->GetComponent<engine::RectTransform>()->GetWorldCorners();
        engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return {c.x * 100, c.y * 100};  // the canvas stands at the camera: 100 canvas units a world unit
    }
    void TapObject(const engine::GameObject* go, int finger = 0) { Tap(CentreOf(go), finger); }
    static engine::GameObject* Named(const std::string& name, const engine::GameObject* below = nullptr);
    static FadeManager* Fade() { return FadeManager::Instance(); }

    // Draws the present frame offscreen and writes it to the file named by the environment
    // variable `envVar` (docs/ screenshots are made this way) and to the test's data folder.
    void Screenshot(const std::string& envVar, const std::string& file);

    // Starts over with a fresh engine, data folder and log (scenes and templates stay registered).
    void Restart() {
        harness.reset();
        harness = std::make_unique<engine::TestHarness>();
        h = harness.get();
    }

    std::unique_ptr<engine::TestHarness> harness = std::make_unique<engine::TestHarness>();
    engine::TestHarness* h = harness.get();
};

inline engine::GameObject* ScreensTest::Named(const std::string& name, const engine::GameObject* below) {
    for (engine::GameObject* go : engine::World::Objects()) {
        if (go->IsDestroying() || go->name != name) continue;
        if (!below) return go;
        for (engine::Transform* t = go->transform()->parent(); t; t = t->parent())
            if (t->gameObject() == below) return go;
    }
    return nullptr;
}

inline void ScreensTest::Screenshot(const std::string& envVar, const std::string& file) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto sdl = engine::SdlRenderer::CreateOffscreen(engine::Screen::width, engine::Screen::height);
    if (!sdl) {
        GTEST_SKIP() << "no SDL software renderer";
    }
    engine::RenderSystem::SetRenderer(std::move(sdl));
    h->Step();
    EXPECT_TRUE(engine::ScreenCapture::SavePng(h->dataDir() + "/" + file));
    if (const char* out = std::getenv(envVar.c_str())) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
    }
    engine::RenderSystem::ResetForTests();
}
