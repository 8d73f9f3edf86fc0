#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/common/state/Constants.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/scenes/GameScenes.h"
#include "game_startup/StartupFixture.h"

using namespace startuptest;

namespace {

constexpr engine::Vector2 kTitleStart{375, 667};
constexpr engine::Vector2 kStoryNext{615, 60};

// The game from a fresh data folder, booted in its real first scene and driven by touches only.
// Each leg has a frame budget and fails with its name. Pictures of the way go to the test's
// data folder, and to the folder in QP_JOURNEY_DIR when set (docs/journey-*.png).
class JourneyTest : public StartupTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto sdl = engine::SdlRenderer::CreateOffscreen(750, 1334);
        if (!sdl) GTEST_SKIP() << "no SDL software renderer";
        engine::RenderSystem::SetRenderer(std::move(sdl));
    }
    void TearDown() override { engine::RenderSystem::ResetForTests(); }

    void Picture(const std::string& file) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng((std::filesystem::path(h.dataDir()) / file).string()));
        if (const char* dir = std::getenv("QP_JOURNEY_DIR"); dir && *dir) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng((std::filesystem::path(dir) / file).string())) << dir;
        }
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene().name; }
};

TEST_F(JourneyTest, FromTheTitleThroughThePrologueIntoTheFirstBattle) {
    RegisterGameScenes();
    h.Boot(FirstSceneName());

    // Leg 1, the title: the start is taken after 3 s; a fresh save goes to the prologue.
    h.StepSeconds(3.2);
    Picture("journey-1-title.png");
    h.Tap(kTitleStart);
    ASSERT_TRUE(h.StepUntil([] { return Active() == "Story"; }, 150)) << "leg 1 (title) stalled";
    EXPECT_EQ(Main::CurrentAreaNo(), 1);
    EXPECT_EQ(Main::CurrentStageNo(), 1);

    // Leg 2, story 1-1, tapped through with the next button.
    h.StepSeconds(2);
    Picture("journey-2-story.png");
    bool reached = false;
    for (int i = 0; i < 120 && !reached; ++i) {
        h.Tap(kStoryNext);
        reached = h.StepUntil([] { return Active() == "Game"; }, 15);
    }
    ASSERT_TRUE(reached) << "leg 2 (story 1-1) stalled in scene " << Active();

    // Leg 3, battle 1-1: it opens (the board and the rest of the journey come with it).
    h.StepSeconds(4);
    Picture("journey-3-battle.png");

    // The rating routine saved the store 8 s after start; the save file is there; nothing failed.
    h.StepSeconds(2);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(h.dataDir()) / "SaveFile.sav"));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(h.dataDir()) / "xplayerprefs.sav"));
    EXPECT_EQ(NabrioRec::app_start_times, 1);
    for (const auto& line : h.logs())
        if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "error logged: " << line.text;
}

}  // namespace
