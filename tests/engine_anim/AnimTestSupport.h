#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/FigureLibrary.h"
#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/testing/FrameProbe.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"

namespace animtest {

// A figure with clips of every kind the tests need; two tracks.
inline const char* kHero = R"({
  "look": { "shape": "rectangle", "color": "#336699", "size": [100, 150] },
  "tracks": 2,
  "clips": [
    { "name": "hero_walk",   "frames": 8,  "fps": 30, "plays": 0 },
    { "name": "hero_attack", "frames": 12, "fps": 30, "plays": 1 },
    { "name": "hero_wait",   "frames": 5,  "fps": 30, "plays": 3 },
    { "name": "hero_slow",   "frames": 4,  "fps": 15, "plays": 1 }
  ]
})";

// Points the assets folder at a fresh folder in the test's data folder holding these figures.
inline void UseFigures(const engine::TestHarness& h, const std::vector<std::pair<std::string, std::string>>& files) {
    const std::string assets = h.dataDir() + "/assets";
    std::filesystem::create_directories(assets + "/figures");
    for (const auto& [name, text] : files) EXPECT_TRUE(engine::Files::WriteAtomic(assets + "/figures/" + name + ".json", text));
    engine::Settings::Get().assetsPath = assets;
    engine::FigureLibrary::ResetForTests();
}

// A hero figure whose player is ready (one frame has run since it was made).
inline engine::SpriteAnimationPlayer* ReadyHero(engine::TestHarness& h) {
    engine::GameObject* go = engine::FigureLibrary::Instantiate("hero");
    h.Step();
    return engine::SpriteAnimationPlayer::FindReady(go);
}

using Probe = engine::FrameProbe;

}  // namespace animtest
