#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "game/common/scene/FadeManager.h"
#include "game/scenes/GameScenes.h"
#include "game/screens/title/TitleScene.h"
#include "game_startup/StartupFixture.h"

using namespace startuptest;

namespace {

// The first scene is the title, with the start-up component beside it; the title loaded again
// later keeps the first one.
TEST_F(StartupTest, TheTitleIsTheFirstSceneAndHoldsTheStartUp) {
    RegisterGameScenes();
    EXPECT_EQ(FirstSceneName(), "Title");
    EXPECT_FALSE(engine::SceneManager::HasScene("Start"));
    h.Boot(FirstSceneName());
    h.Step();
    NabrioRec* rec = NabrioRec::Instance();
    ASSERT_NE(rec, nullptr);
    EXPECT_TRUE(rec->LogON);
    EXPECT_NE(engine::FindObjectOfType<TitleScene>(), nullptr);
    h.LoadScene("Title");
    h.StepSeconds(2);
    EXPECT_EQ(engine::FindObjectsOfType<NabrioRec>(true).size(), 1u);
    EXPECT_EQ(NabrioRec::Instance(), rec);
}

TEST_F(StartupTest, TheLogSwitchOfTheTitleComesFromTheSettings) {
    RegisterGameScenes();
    for (const char* value : {"0", "false", "off"}) {
        SCOPED_TRACE(value);
        engine::TestHarness run;
        InstallFakes();
        engine::Settings::Get().Set("startup.logOn", value);
        run.Boot("Title");
        ASSERT_NE(NabrioRec::Instance(), nullptr);
        EXPECT_FALSE(NabrioRec::Instance()->LogON);
        EXPECT_FALSE(engine::Log::IsEnabled());
    }
}

// A scene the build does not hold yet is refused with a log line; the game stays where it is.
TEST_F(StartupTest, ASceneTheBuildLacksIsRefused) {
    RegisterGameScenes();
    ASSERT_FALSE(engine::SceneManager::HasScene("Ending"));
    h.Boot("Title");
    h.Step();
    FadeManager* fade = FadeManager::Instance();
    ASSERT_NE(fade, nullptr);
    fade->LoadScene(Constants::SCENE::END);
    h.StepSeconds(3);
    EXPECT_TRUE(h.HasLog(engine::LogLevel::Error, "'Ending' couldn't be loaded because it has not been registered"));
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Title");
    ASSERT_NE(NabrioRec::Instance(), nullptr);
}

}  // namespace
