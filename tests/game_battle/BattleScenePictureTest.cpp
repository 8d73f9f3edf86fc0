/*
 * Plays the real scene through BattleRun::Build until a fight is well under way, puts a line of
 * commentary on screen and captures the result. The screen size is set before the scene is built,
 * and the renderer is attached only for the last step. The checks cover the number of characters
 * and the saving of the picture, not its pixels.
 */
#include <cstdlib>
#include <filesystem>

#include "DirectorFixture.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/world/Camera.h"
#include "game/battle/commentary/JikkyouManager.h"

namespace {

using CID = Constants::CharacterID;

// The battle scene in the middle of a fight, drawn offscreen; the picture goes to the path in
// QP_BATTLE_PLAY_PNG when it is set.
TEST(BattleScenePicture, AFightInTheSceneIsDrawnWithItsInterface) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    engine::TestHarness h;
    const int savedW = engine::Screen::width, savedH = engine::Screen::height;
    engine::Screen::width = 750;
    engine::Screen::height = 1334;
    BattlePlan p;
    p.spawns = BattlePlan::Every(90, {CID::Slime, CID::Skelton, CID::Kinoko});
    BattleManager* bm = BattleRun::Build(h, p);
    ASSERT_NE(bm, nullptr);
    // Waits for the state instead of a fixed number of steps; the test fails if Battle has not
    // come within 400.
    ASSERT_TRUE(h.StepUntil([&] { return bm->currentStat == BattleManager::GameStat::Battle; }, 400));
    // 540 steps are 18 seconds, time for six more releases at one every 90 steps.
    h.Step(540);
    auto* jm = engine::FindObjectOfType<JikkyouManager>();
    jm->AddMessage(JikkyouWords{CID::Maou, 7, 1, "フハハ、どんどん呼ぶがよい！"}, true, 1, true);
    // The message is not taken to be on screen at once: the test waits until its display is
    // active, for at most 150 steps.
    ASSERT_TRUE(h.StepUntil([&] { return jm->PlayerJikkyou->GetisActive(); }, 150));
    h.Step(10);
    // Drawn only now, so the run before it stays quick.
    auto sdl = engine::SdlRenderer::CreateOffscreen(750, 1334);
    if (!sdl) GTEST_SKIP() << "no SDL software renderer";
    engine::RenderSystem::SetRenderer(std::move(sdl));
    h.Step(1);
    EXPECT_GT(bm->controllers.size(), 2u);
    const auto file = std::filesystem::path(h.dataDir()) / "battle-play.png";
    EXPECT_TRUE(engine::ScreenCapture::SavePng(file.string()));
    if (const char* out = std::getenv("QP_BATTLE_PLAY_PNG")) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
    }
    engine::RenderSystem::ResetForTests();
    engine::Screen::width = savedW;
    engine::Screen::height = savedH;
}

}  // namespace
