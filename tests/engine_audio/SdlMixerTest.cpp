#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

// SDL's dummy audio driver: a real mixer without a sound card.
TEST(AudioMixer, VoicesPlayPauseAndStopOnTheMixer) {
    TestHarness h;
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = SdlAudioBackend::Open();
    if (!mixer) GTEST_SKIP() << "no audio driver";
    ClipDefinition d;
    d.step = 2;
    d.voices.push_back(VoiceDefinition{Waveform::Sine, "A4", 0.5f, 1, 0.5f, 0});
    auto clip = std::make_shared<AudioClip>("tone", d);
    auto a = mixer->Play(clip, 0.5f, true), b = mixer->Play(clip, 1, false);
    EXPECT_TRUE(mixer->IsActive(a));
    EXPECT_TRUE(mixer->IsActive(b));
    mixer->Pause(a);
    mixer->SetOutputPaused(true);
    mixer->SetOutputPaused(false);
    EXPECT_TRUE(mixer->IsActive(a));  // paused voices stay active
    mixer->Stop(b);
    EXPECT_FALSE(mixer->IsActive(b));
    // Many voices at once get channels of their own.
    std::vector<AudioBackend::VoiceId> many;
    for (int i = 0; i < 40; ++i) many.push_back(mixer->Play(clip, 0.1f, false));
    for (auto v : many) EXPECT_TRUE(mixer->IsActive(v));
    EXPECT_FALSE(mixer->IsActive(12345));
}
