#include <cstdlib>
#include <filesystem>

#include "BoardFixture.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/battle/popups/PopGameClear.h"

using engine::Vector3;

// The board in play (a monster riding on the finger over the board, its merge effect running,
// summoned monsters on the field) and the clear popup, drawn offscreen; the pictures go to the
// paths in QP_GAME_BOARD_PNG and QP_GAME_CLEAR_PNG when they are set.
class BoardPicture : public BoardFixture {
protected:
    bool Draw(const char* envName, const char* fileName) {
        auto sdl = engine::SdlRenderer::CreateOffscreen(750, 1334);
        if (!sdl) return false;
        engine::RenderSystem::SetRenderer(std::move(sdl));
        h.Step(1);
        const auto file = std::filesystem::path(h.dataDir()) / fileName;
        EXPECT_TRUE(engine::ScreenCapture::SavePng(file.string()));
        if (const char* out = std::getenv(envName)) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
        }
        engine::RenderSystem::ResetForTests();
        return true;
    }
};

TEST_F(BoardPicture, TheBoardInPlayAndTheClearPopup) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    BuildToBattle(3);
    Recipe(CID::Slime, 2);
    Set(1, 1, CID::Skelton, 1);
    Set(3, 3, CID::Kinoko, 1);
    bm->MonsterSpawn(CID::Slime, 1);
    bm->MonsterSpawn(CID::Kinoko, 1);
    h.Step(60);
    Set(0, 4, CID::Slime);
    Set(2, 2, CID::Slime);
    Set(4, 2, CID::Slime, 1);
    board->SpawnTimerSet(0, 0);
    Occ(0, 0)->StatusClear();
    h.Step(120);
    Down(Cell(0, 4));
    Move(Under(2, 2), 20);
    Move(Under(4, 2) + Vector3(-0.3f, -0.4f, 0), 4);  // merged again, riding on the finger
    if (!Draw("QP_GAME_BOARD_PNG", "game-board.png")) GTEST_SKIP() << "no SDL software renderer";
    Up(Under(4, 2));

    bm->gotMP = 120;
    bm->currentStat = GS::Clear;
    bm->isGameClear = true;
    ASSERT_TRUE(h.StepUntil([this] { return board->popGameclear->resultBoard->activeSelf(); }, 30 * 10));
    h.StepSeconds(1.6);
    Draw("QP_GAME_CLEAR_PNG", "game-clear.png");
}
