#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"
#include "engine/core/World.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game/story/player/StoryMain.h"
#include "game/story/script/StoryData.h"

// The story scene booted headless for an area and stage, with its script optionally replaced
// by a text of the test's own (through the loader's override). The scenes the story goes on to
// stand as empty scenes when the game does not register them yet.
class StoryTest : public ::testing::Test {
public:
    // A script from its actions, each a JSON object without braces.
    static std::string Script(std::initializer_list<const char*> actions) {
        std::string s = "{\"inputData\":[";
        bool first = true;
        for (const char* a : actions) {
            if (!first) s += ",";
            first = false;
            s += std::string("{") + a + "}";
        }
        return s + "]}";
    }

protected:
    static constexpr engine::Vector2 kNextButton{615, 60};
    static constexpr engine::Vector2 kSkipButton{655, 1282};

    StoryTest() { RegisterOnce(); }

    static void RegisterOnce() {
        static const bool done = [] {
            RegisterGameScenes();
            for (const char* name : {"Game", "Select", "Title"})
                if (!engine::SceneManager::HasScene(name)) engine::SceneManager::RegisterScene(name, [] {});
            return true;
        }();
        (void)done;
    }

    // Boots the scene; its Start (and talk 0) runs in the first frame, which this also steps.
    StoryMain* Play(int area, int stage, const std::string& script = "", bool afterClear = false) {
        h.Boot("Story");
        Main::currentArea = static_cast<uint8_t>(area);
        Main::currentStage = static_cast<uint8_t>(stage);
        if (afterClear) Main::ClearStoryStartSet();
        if (!script.empty()) {
            StoryData::isFileLoad = true;
            StoryData::loadText = script;
        }
        h.Step();
        story = engine::FindObjectOfType<StoryMain>();
        return story;
    }

    // The scene the story's scene changer was asked for; empty while none is.
    static std::string Requested() {
        FadeManager* fade = engine::FindObjectOfType<FadeManager>();
        return fade ? fade->GetSceneName() : std::string();
    }

    static engine::SpriteAnimationPlayer* PlayerOf(engine::GameObject* go) {
        return go ? engine::SpriteAnimationPlayer::Find(go) : nullptr;
    }
    static std::string ClipOf(engine::GameObject* go) {
        auto* p = PlayerOf(go);
        return p && p->CurrentClip() ? p->CurrentClip()->name : std::string();
    }

    engine::TestHarness h;
    StoryMain* story = nullptr;
};
