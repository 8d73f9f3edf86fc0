// Whole-process benchmark: starts the game headless in its first scene (or --scene NAME),
// runs F frames of exactly 1/30 s as fast as possible, and prints one closing line.
//   engine_scene F [--scene NAME]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "game/scenes/GameScenes.h"

int main(int argc, char** argv) {
    long frames = -1;
    std::string scene;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--scene" && i + 1 < argc) {
            scene = argv[++i];
        } else {
            char* end = nullptr;
            frames = std::strtol(a.c_str(), &end, 10);
            if (!end || *end || frames < 0) frames = -1;
        }
    }
    if (frames < 0) {
        std::fprintf(stderr, "usage: engine_scene FRAMES [--scene NAME]\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    engine::Log::SetEnabled(false);
    // A fresh data folder unless one is given, so every run starts from a new player's state.
    std::string madeDir;
    if (const char* dir = std::getenv("QUIBBLEPOT_DATA_DIR")) {
        engine::Settings::Get().persistentDataPath = dir;
    } else {
        std::string tmpl = (std::filesystem::temp_directory_path() / "engine-scene-XXXXXX").string();
        if (char* made = mkdtemp(tmpl.data())) madeDir = made;
        engine::Settings::Get().persistentDataPath = madeDir;
    }
    RegisterGameScenes();
    if (scene.empty()) scene = FirstSceneName();
    if (!engine::SceneManager::HasScene(scene)) {
        std::fprintf(stderr, "unknown scene: %s\n", scene.c_str());
        return 2;
    }
    engine::Engine::Boot(scene);
    for (long f = 0; f < frames; ++f) engine::Engine::FrameTicks(engine::Engine::kTicksPerFixedStep);
    engine::Engine::Reset();
    if (!madeDir.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(madeDir, ec);
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("engine_scene: %ld frames in %.3f s\n", frames, seconds);
    return 0;
}
