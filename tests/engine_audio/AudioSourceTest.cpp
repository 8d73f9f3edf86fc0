/*
 * Checks audio sources against the null backend, which makes no sound but records events and
 * counts voices. The fixture gives each test a harness, the backend and one source on a fresh
 * object; the tests call the source, let time pass by stepping, and then read the backend to see
 * what would have been heard.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
// One voice with a single step of the given length, so the clip lasts that many seconds.
AudioClipPtr Tone(const std::string& name, float seconds) {
    ClipDefinition d;
    d.step = seconds;
    d.voices.push_back(VoiceDefinition{Waveform::Square, "A4", 0.5f, 1, 0.5f, 0});
    return std::make_shared<AudioClip>(name, d);
}
class AudioTest : public ::testing::Test {
protected:
    TestHarness h;
    // Borrowed from the audio system. The harness, built before the set-up runs, comes first
    // because the backend is asked for there.
    NullAudioBackend* out = nullptr;
    AudioSource* source = nullptr;
    void SetUp() override {
        out = AudioSystem::null();
        // A fatal failure in the set-up skips the test body, which would otherwise use a null
        // pointer.
        ASSERT_NE(out, nullptr);
        source = GameObject::Create("Sound")->AddComponent<AudioSource>();
    }
};
}  // namespace

TEST_F(AudioTest, ASourcePlaysPausesResumesAndStopsItsClip) {
    source->clip = Tone("theme", 0.5f);
    source->loop = true;
    EXPECT_FALSE(source->isPlaying());
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    h.StepSeconds(2);  // looping: still going
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(out->ActiveVoices(), 0u);

    source->loop = false;
    source->Play();
    h.StepSeconds(0.4);
    EXPECT_TRUE(source->isPlaying());
    // 0.6 seconds in all, past the end of the half-second clip.
    h.StepSeconds(0.2);
    EXPECT_FALSE(source->isPlaying());  // the clip ran out
    std::vector<AudioEvent::Kind> kinds;
    for (auto& e : out->events()) kinds.push_back(e.kind);
    using K = AudioEvent::Kind;
    // A clip that runs out leaves no stop event; the one stop here comes from the explicit call.
    EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::Resume, K::Stop, K::Play}));
    EXPECT_EQ(out->PlayedClips(), (std::vector<std::string>{"theme", "theme"}));

    // Playing again starts over; without a clip nothing plays.
    source->Play();
    // The second call replaces the first voice instead of adding one.
    source->Play();
    EXPECT_EQ(out->ActiveVoices(), 1u);
    source->clip.reset();
    source->Play();
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, VolumesAreClampedAndReachWhatIsAlreadySounding) {
    source->clip = Tone("bgm", 5);
    source->SetVolume(1.05f);
    EXPECT_EQ(source->volume(), 1);
    source->SetVolume(-1);
    EXPECT_EQ(source->volume(), 0);
    source->SetVolume(0.5f);
    source->Play();
    source->PlayOneShot(Tone("hit", 1), 0.4f);
    source->PlayOneShot(Tone("boom", 1), 3);
    auto& ev = out->events();
    ASSERT_EQ(ev.size(), 3u);
    // The source's volume times the shot's own: 0.5 x 0.4.
    EXPECT_FLOAT_EQ(ev[1].volume, 0.2f);
    EXPECT_FLOAT_EQ(ev[2].volume, 1.0f);  // 0.5 x 3, clamped
    source->SetVolume(0.25f);
    EXPECT_FLOAT_EQ(out->VolumeOf(ev[0].voice), 0.25f);
    EXPECT_FLOAT_EQ(out->VolumeOf(ev[1].voice), 0.1f);
    // 0.25 x 3: the shot keeps its scale of 3, and only the product is clamped.
    EXPECT_FLOAT_EQ(out->VolumeOf(ev[2].voice), 0.75f);

    // One-shots overlap, are paused and stopped with the source, and end by themselves.
    source->Pause();
    EXPECT_TRUE(out->IsPaused(ev[1].voice));
    source->UnPause();
    // Both one-second shots have ended; the five-second clip is the voice that is left.
    h.StepSeconds(1.1);
    EXPECT_EQ(out->ActiveVoices(), 1u);
    source->PlayOneShot(Tone("hit", 1));
    source->Stop();
    EXPECT_EQ(out->ActiveVoices(), 0u);
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(h.HasLog(LogLevel::Warning, "without a clip"));
}

TEST_F(AudioTest, DisablingOrDestroyingASourceSilencesIt) {
    source->clip = Tone("bgm", 5);
    source->Play();
    source->PlayOneShot(Tone("hit", 1));
    // Takes effect at once: the voices are counted without a step in between, and the one-shot
    // goes too.
    source->SetEnabled(false);
    EXPECT_EQ(out->ActiveVoices(), 0u);
    source->SetEnabled(true);
    source->Play();
    Object::Destroy(source->gameObject());
    // The voices are counted only after a frame has passed since the destruction was asked for.
    h.Step();
    EXPECT_EQ(out->ActiveVoices(), 0u);
}
