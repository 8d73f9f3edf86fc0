// Whole-process benchmark of the engine alone: N objects, each with an endless tween that moves
// its x by +10 over 1 s with the out-back curve (restarting from its start), and a component
// that turns it by 0.01 on every fixed step; F frames of exactly 1/30 s as fast as possible.
//   engine_tweens N F
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tweens.h"

namespace {
struct Turner : engine::Component {
    void FixedUpdate() override { transform()->localRotationZ += 0.01f; }
};

bool ParseCount(const char* text, long& out) {
    char* end = nullptr;
    out = std::strtol(text, &end, 10);
    return end && !*end && out >= 0;
}
}  // namespace

int main(int argc, char** argv) {
    long n = 0, frames = 0;
    if (argc != 3 || !ParseCount(argv[1], n) || !ParseCount(argv[2], frames)) {
        std::fprintf(stderr, "usage: engine_tweens OBJECTS FRAMES\n");
        return 2;
    }
    auto start = std::chrono::steady_clock::now();
    engine::Log::SetEnabled(false);
    engine::SceneManager::RegisterScene("Bench", [n] {
        for (long i = 0; i < n; ++i) {
            engine::GameObject* go = engine::GameObject::Create("mover");
            go->AddComponent<Turner>();
            engine::Tweens::MoveX(go->transform(), 10.0f, 1.0f)
                .SetRelative()
                .SetEase(engine::Ease::OutBack)
                .SetLoops(-1, engine::LoopType::Restart);
        }
    });
    engine::Engine::Boot("Bench");
    for (long f = 0; f < frames; ++f) engine::Engine::FrameTicks(engine::Engine::kTicksPerFixedStep);
    engine::Engine::Reset();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("engine_tweens: %ld objects, %ld frames in %.3f s\n", n, frames, seconds);
    return 0;
}
