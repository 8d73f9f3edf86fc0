#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/null/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/testing/TestHarness.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundList.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/sound/SoundManagerBuilder.h"
#include "game/common/state/StartupHooks.h"

// A booted empty scene with the saved state loaded (defaults) and every sound recorded by the
// null audio backend.
class FlowTest : public ::testing::Test {
public:
    // A scene's sound object as a scene would hold it: a looping music source and the sound
    // list's source, every clip linked. The fields are set before it wakes.
    static SoundMain* MakeSound(Constants::SCENE scene = Constants::SCENE::TITLE);

protected:
    FlowTest() : registered_((RegisterCommonStartupHooks(), true)) {}

    void SetUp() override {
        if (!engine::SceneManager::HasScene("FlowEmpty")) engine::SceneManager::RegisterScene("FlowEmpty", [] {});
        h.Boot("FlowEmpty");
    }

    static engine::NullAudioBackend& Audio() { return *engine::AudioSystem::null(); }


    // Clips started since the last ClearEvents, in order.
    static std::vector<std::string> Played() { return Audio().PlayedClips(); }
    static const engine::AudioEvent* LastPlay() {
        const auto& ev = Audio().events();
        for (auto it = ev.rbegin(); it != ev.rend(); ++it)
            if (it->kind == engine::AudioEvent::Kind::Play) return &*it;
        return nullptr;
    }

    bool registered_;
    engine::TestHarness h;
};

inline SoundMain* FlowTest::MakeSound(Constants::SCENE scene) { return SoundManagerBuilder::Create(scene); }
