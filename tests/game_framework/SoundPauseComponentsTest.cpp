/*
 * Checks that a framework pause silences a listed group of audio sources and that the resume
 * restarts just those that were playing. ZendriksSystem is the switch; the component under test
 * reacts to it until it is destroyed.
 */
#include "game_framework/FrameworkFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/framework/SoundPauseComponents.h"
#include "game/framework/ZendriksSystem.h"

namespace {

engine::AudioClipPtr Tone() {
    engine::ClipDefinition def;
    def.voices.push_back(engine::VoiceDefinition{engine::Waveform::Sine, "C4:4"});
    return std::make_shared<engine::AudioClip>("tone", def);
}

TEST_F(FrameworkFixture, TheFrameworkPauseHoldsTheSetSourcesAndReleasesThemOnResume) {
    auto* go = engine::GameObject::Create("sounds");
    auto* music = go->AddComponent<engine::AudioSource>();
    auto* effect = go->AddComponent<engine::AudioSource>();
    auto* stopped = go->AddComponent<engine::AudioSource>();
    for (auto* s : {music, effect, stopped}) {
        s->clip = Tone();
        // A looping source does not run out by itself, so a change in isPlaying comes from the
        // pause or the resume.
        s->loop = true;
    }
    music->Play();
    effect->Play();
    auto* pauser = go->AddComponent<SoundPauseComponents>();
    // The list holds a null entry, which must be passed over, and a source that was never started.
    pauser->CAudiosources = {music, nullptr, effect, stopped};

    ZendriksSystem::SetGamePauseActive(true);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_FALSE(effect->isPlaying());
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "SoundPauseEvents::SEND_GAME_PAUSE"));
    ZendriksSystem::SetGamePauseActive(false);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());  // a source that was silent stays silent
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Warning, "SoundPauseEvents::SEND_GAME_LIVE"));

    engine::Object::Destroy(pauser);
    // The step completes the destruction before the next pause is sent.
    h.Step();
    ZendriksSystem::SetGamePauseActive(true);
    EXPECT_TRUE(music->isPlaying());  // unsubscribed with its destruction
    ZendriksSystem::SetGamePauseActive(false);
}

}  // namespace
