// The game's executable: picks a backend, registers the scenes and runs the main loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/backends/Backends.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlWindow.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/common/state/TutorialManager.h"
#include "game/scenes/GameScenes.h"
#include "platform/ads/DesktopAdPlugin.h"
#include "platform/ads/UiAdPlaceholderView.h"

namespace {

struct Options {
    bool headless = false;
    long frames = -1;
    std::string dataDir;
    std::string scene;
    bool listScenes = false;
    std::string platform;
    std::string screenshot;
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE
    int challenge = 0;  // --challenge MODE: 0 for none
};

void Usage() {
    std::fprintf(stderr,
                 "usage: quibblepot [--headless] [--frames N] [--data-dir DIR] [--scene NAME]\n"
                 "                  [--platform NAME] [--list-scenes] [--screenshot FILE]\n"
                 "                  [--set KEY=VALUE]... [--challenge MODE]\n"
                 "  --screenshot FILE  with --frames N: draw offscreen (no display needed) and write\n"
                 "                     the last frame to FILE as PNG\n"
                 "  --challenge MODE   play the battle scene as a challenge battle of MODE: 1 (5 min),\n"
                 "                     2 (7 min), 3 (10 min) or 15 (endless), as a player who has reached\n"
                 "                     the challenge mode (the first battle's tutorial pages seen)\n");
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
        } else if (a == "--screenshot") {
            if (!next(o.screenshot) || o.screenshot.empty()) return false;
        } else if (a == "--challenge") {
            if (!next(v)) return false;
            if (v != "1" && v != "2" && v != "3" && v != "15") return false;
            o.challenge = std::stoi(v);
        } else if (a == "--set") {
            if (!next(v)) return false;
            size_t eq = v.find('=');
            if (eq == std::string::npos || eq == 0) return false;
            o.settings.emplace_back(v.substr(0, eq), v.substr(eq + 1));
        } else {
            return false;
        }
    }
    // A screenshot is of a counted run, drawn offscreen.
    if (!o.screenshot.empty()) {
        if (o.frames < 0) return false;
        o.headless = true;
    }
    return true;
}

// Headless: frames of exactly 1/30 s as fast as possible; drawing offscreen for a screenshot,
// else into the null backend.
int RunHeadless(const Options& opt) {
    auto backends = engine::Backends::Start(opt.screenshot.empty() ? engine::BackendKind::Null : engine::BackendKind::Offscreen);
    if (!backends) {
        std::fprintf(stderr, "cannot draw offscreen\n");
        return 1;
    }
    long ran = 0;
    while (!engine::Application::QuitRequested() && (opt.frames < 0 || ran < opt.frames)) {
        engine::Engine::FrameTicks(engine::Engine::kTicksPerFixedStep);
        ++ran;
    }
    if (!opt.screenshot.empty()) {
        if (!engine::ScreenCapture::SavePng(opt.screenshot)) return 1;
        std::printf("%s\n", opt.screenshot.c_str());
    }
    return 0;
}

// The window: frames at the target frame rate with the measured real time; none while the
// application is in the background (after the frame that tells it so).
int RunWindow(const Options& opt) {
    auto backends = engine::Backends::Start(engine::BackendKind::Window);
    if (!backends) {
        std::fprintf(stderr, "cannot open a window (no display?); try --headless\n");
        return 1;
    }
    engine::SdlWindow* window = backends->window();
    // Addresses the game opens (privacy page, social page, feedback form) go to the desktop's
    // browser; SDL hands the address to the system's opener as one argument, through no shell.
    engine::Application::SetUrlOpener([](const std::string& url) {
        engine::Log::Info("OpenURL: " + url);
        if (url.empty() || SDL_OpenURL(url.c_str()) != 0)
            engine::Log::Warning("OpenURL: cannot open \"" + url + "\" " + SDL_GetError());
    });
    // Ads show as visible placeholders in the window; headless they answer at once.
    auto adView = platform::UiAdPlaceholderView::Install();
    bool reportPending = false;
    window->onBackgroundChanged = [&](bool background) {
        engine::AudioSystem::SetOutputPaused(background);
        reportPending = true;
    };
    using clock = std::chrono::steady_clock;
    auto last = clock::now();
    long ran = 0;
    while (!engine::Application::QuitRequested() && (opt.frames < 0 || ran < opt.frames)) {
        bool idle = window->inBackground() && !reportPending;
        window->PumpEvents(idle ? 100 : 0);
        if (engine::Application::QuitRequested()) break;
        if (window->inBackground() && !reportPending) continue;
        reportPending = false;
        if (opt.frames >= 0) {
            engine::Engine::FrameTicks(engine::Engine::kTicksPerFixedStep);
        } else {
            int fps = engine::Time::targetFrameRate > 0 ? engine::Time::targetFrameRate : 30;
            auto target = last + std::chrono::microseconds(1000000 / fps);
            std::this_thread::sleep_until(target);
            auto now = clock::now();
            engine::Engine::Frame(std::chrono::duration<double>(now - last).count());
            last = now;
        }
        backends->Present();
        ++ran;
    }
    // Closing the window leaves as a phone's game does: to the background (where the game
    // saves), then the quit calls.
    if (!window->inBackground()) {
        engine::Engine::ReportBackground();
        engine::Engine::FrameTicks(engine::Engine::kTicksPerFixedStep);
    }
    engine::Engine::SendQuit();
    engine::Engine::Reset();
    platform::DesktopAdPlugin::SetView(nullptr);
    engine::Application::SetUrlOpener(nullptr);
    backends.reset();
    return 0;
}

// The game's assets: beside the executable ("assets"), or in the share folder of an installed
// tree ("../share/quibblepot/assets"); the build's own folder only when neither is there.
std::string FindAssets() {
    namespace fs = std::filesystem;
    std::string base;
    if (char* path = SDL_GetBasePath()) {
        base = path;
        SDL_free(path);
    }
    if (!base.empty()) {
        std::error_code ec;
        for (const fs::path& candidate : {fs::path(base) / "assets", fs::path(base) / ".." / "share" / "quibblepot" / "assets"})
            if (fs::is_directory(candidate, ec)) return fs::weakly_canonical(candidate, ec).string();
    }
    return engine::Settings::Get().assetsPath;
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
    const char* assets = std::getenv("QUIBBLEPOT_ASSETS");
    settings.assetsPath = assets && *assets ? std::string(assets) : FindAssets();
    if (const char* font = std::getenv("QUIBBLEPOT_FONT")) settings.Set("font.path", font);
    for (auto& [key, value] : opt.settings) settings.Set(key, value);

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
    if (opt.challenge != 0) {
        // A challenge battle, as the challenge screen sets it before loading the battle scene.
        Main::SetChallengeBattle();
        Main::SetChallengeMode(static_cast<Constants::ChallengeMode>(opt.challenge));
    }
    engine::Engine::Boot(first);
    if (opt.challenge != 0) {
        // Whoever reaches the challenge mode has seen the first battle's tutorial pages.
        SaveDataManager::SetTutorialEnd(TutorialManager::TutorialNo::BattleStart1);
        SaveDataManager::SetTutorialEnd(TutorialManager::TutorialNo::BattleStart2);
    }

    int rc = 0;
    if (opt.headless) {
        rc = RunHeadless(opt);
        engine::Engine::SendQuit();
        engine::Engine::Reset();
    } else {
        rc = RunWindow(opt);
    }
    return rc;
}
