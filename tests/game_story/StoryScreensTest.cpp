#include <cstdlib>
#include <filesystem>

#include "StoryTestSupport.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"

// Pictures of the story screens as a player sees them, drawn offscreen: the item popup of the
// shipped Story1-3 and the ending. Each is written to the test's data folder, and to the path
// in QP_STORY_POPUP_PNG or QP_STORY_ENDING_PNG when set (docs/story_popup.png and
// docs/story_ending.png are made this way).
class StoryScreensTest : public StoryTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto sdl = engine::SdlRenderer::CreateOffscreen(engine::Screen::width, engine::Screen::height);
        if (!sdl) GTEST_SKIP() << "no SDL software renderer";
        engine::RenderSystem::SetRenderer(std::move(sdl));
    }
    void TearDown() override { engine::RenderSystem::ResetForTests(); }

    void Save(const char* file, const char* env) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng((std::filesystem::path(h.dataDir()) / file).string()));
        if (const char* out = std::getenv(env)) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
        }
    }
};

TEST_F(StoryScreensTest, TheGolemRecipePopupOfStoryOneThree) {
    Play(1, 5);
    for (int i = 0; i < 40 && !story->popGetItem->gameObject()->activeSelf(); ++i) {
        h.Tap(kNextButton);
        h.Step(20);
    }
    ASSERT_TRUE(story->popGetItem->gameObject()->activeSelf());
    h.StepSeconds(0.8);
    EXPECT_TRUE(story->popGetItem->isOpenEnd);
    EXPECT_EQ(story->popGetItem->titleText->text, "获得了硬硬薯");
    Save("story_popup.png", "QP_STORY_POPUP_PNG");
}

TEST_F(StoryScreensTest, TheEndingAfterTheLastStory) {
    Play(8, 5, "", true);
    for (int i = 0; i < 40 && story->currentStat == StoryMain::StoryStat::Normal; ++i) {
        h.Tap(kNextButton);
        h.Step(10);
    }
    ASSERT_TRUE(h.StepUntil([&] { return story->endingObj && story->endingObj->isAnimEnd; }, 400));
    h.Step(20);
    Save("story_ending.png", "QP_STORY_ENDING_PNG");
}
