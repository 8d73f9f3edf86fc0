/*
 * Owns the one audio backend and hands it to callers, making a null backend on first use. The
 * first access or installation also registers the hooks that update the backend in the Draw phase
 * and replace it on an engine reset.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
struct State {
    std::unique_ptr<AudioBackend> backend;
    bool hooked = false;
};
State& S() {
    static State s;
    return s;
}
void Hook() {
    auto& s = S();
    // The hooks are added once; a second registration would advance the backend twice a frame.
    if (s.hooked) return;
    s.hooked = true;
    Engine::AddPhaseHook(FramePhase::Draw, [] {
        if (S().backend) S().backend->Update(Time::unscaledDeltaTime);
    });
    Engine::AddResetHook([] { AudioSystem::ResetForTests(); });
}
}  // namespace

AudioBackend& AudioSystem::backend() {
    Hook();
    auto& s = S();
    if (!s.backend) s.backend = std::make_unique<NullAudioBackend>();
    return *s.backend;
}

// Destroys the previous backend, so references taken from backend() end here.
void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    Hook();
    S().backend = std::move(backend);
}

NullAudioBackend* AudioSystem::null() { return dynamic_cast<NullAudioBackend*>(&backend()); }

void AudioSystem::SetOutputPaused(bool paused) { backend().SetOutputPaused(paused); }

void AudioSystem::ResetForTests() { S().backend = std::make_unique<NullAudioBackend>(); }

}  // namespace engine
