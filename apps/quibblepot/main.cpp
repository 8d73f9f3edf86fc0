// The game's executable: picks a backend, registers the scenes and runs the main loop.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "game/scenes/GameScenes.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string scene;
    bool listScenes = false;
    std::string platform;
};

void Usage() {
    std::fprintf(stderr,
                 "usage: quibblepot [--headless] [--frames N] [--data-dir DIR] [--scene NAME]\n"
                 "                  [--platform NAME] [--list-scenes]\n");
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto next = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") o.headless = true;
        else if (a == "--list-scenes") o.listScenes = true;
        else if (a == "--frames") {
            if (!next(v)) return false;
            char* end = nullptr;
            o.frames = std::strtol(v.c_str(), &end, 10);
            if (!end || *end || o.frames < 0) return false;
        } else if (a == "--data-dir") {
            if (!next(o.dataDir)) return false;
        } else if (a == "--scene") {
            if (!next(o.scene)) return false;
        } else if (a == "--platform") {
            if (!next(o.platform)) return false;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    if (!Parse(argc, argv, opt)) {
        Usage();
        return 2;
    }
    auto& settings = engine::Settings::Get();
    if (!opt.dataDir.empty()) settings.persistentDataPath = opt.dataDir;
    if (!opt.platform.empty()) {
        auto p = engine::Settings::ParsePlatform(opt.platform);
        if (!p) {
            std::fprintf(stderr, "unknown platform: %s\n", opt.platform.c_str());
            return 2;
        }
        settings.platform = *p;
    }
    if (const char* assets = std::getenv("QUIBBLEPOT_ASSETS")) settings.assetsPath = assets;

    RegisterGameScenes();
    if (opt.listScenes) {
        for (auto& name : engine::SceneManager::SceneNames()) std::printf("%s\n", name.c_str());
        return 0;
    }
    engine::Files::PersistentDataPath();

    std::string first = opt.scene.empty() ? FirstSceneName() : opt.scene;
    if (!engine::SceneManager::HasScene(first)) {
        std::fprintf(stderr, "unknown scene: %s\n", first.c_str());
        return 2;
    }
    engine::Engine::Boot(first);

    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long ran = 0;
    while (!engine::Application::QuitRequested() && (opt.frames < 0 || ran < opt.frames)) {
        if (opt.frames >= 0) {
            // Counted runs go as fast as possible with exact frames.
            engine::Engine::FrameTicks(engine::Engine::kTicksPerFixedStep);
        } else {
            int fps = engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 30;
            auto target = last + std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(target);
            auto now = clock::now();
            engine::Engine::Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        ++ran;
    }
    engine::Engine::SendQuit();
    engine::Engine::Reset();
    return 0;
}
