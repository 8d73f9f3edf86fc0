#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"
#include "engine/testing/TestHarness.h"
#include "game/common/state/StartupHooks.h"

// Every test starts from reset game state, a fresh data folder and no real content tables:
// tables come only from the fixtures folder a test names.
class CommonTest : public ::testing::Test {
protected:
    CommonTest() : registered_((RegisterCommonStartupHooks(), true)) {
        engine::Settings::Get().assetsPath = h.dataDir() + "/no-assets";
    }

    static std::string Fixtures(const std::string& sub = "") {
        auto dir = std::filesystem::path(__FILE__).parent_path() / "fixtures";
        if (!sub.empty()) dir /= sub;
        return dir.string();
    }
    static void UseFixtures(const std::string& sub = "") { engine::Resources::SetOverrideFolder(Fixtures(sub)); }

    // Builds an empty first scene, so the start-up hooks run.
    void Boot() {
        if (!engine::SceneManager::HasScene("CommonTestScene")) engine::SceneManager::RegisterScene("CommonTestScene", [] {});
        h.Boot("CommonTestScene");
    }

    bool registered_;
    engine::TestHarness h;
};
