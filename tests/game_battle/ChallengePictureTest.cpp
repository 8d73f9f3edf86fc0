/*
 * Plays a challenge battle up to two chosen moments and photographs each one. The steps before a
 * picture run without a renderer; one is attached for a single drawn step, the frame is saved, and
 * the renderer is dropped again. The checks on the battle's state around each picture make sure
 * that it shows the intended moment.
 */
#include <cstdlib>
#include <filesystem>

#include "ChallengeFixture.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace {

// A challenge battle drawn offscreen: its clock, experience bar and gain in the fight, then the
// level-up popup. The pictures go to QP_CHALLENGE_UI_PNG and QP_CHALLENGE_LVUP_PNG when set.
class ChallengePicture : public ChallengeFixture {
protected:
    // Needs an attached renderer and a step drawn with it. The picture in the data folder is
    // written on each call, the copy only when the variable is set.
    void Save(const char* name, const char* env) {
        const auto file = std::filesystem::path(h.dataDir()) / name;
        EXPECT_TRUE(engine::ScreenCapture::SavePng(file.string()));
        if (const char* out = std::getenv(env)) {
            EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
        }
    }
};

TEST_F(ChallengePicture, TheChallengeInterfaceAndTheLevelUpPopupAreDrawn) {
    // The last argument 0 keeps a driver already chosen in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    const int savedW = engine::Screen::width, savedH = engine::Screen::height;
    engine::Screen::width = 750;
    engine::Screen::height = 1334;
    BuildChallenge(CM::OneFiveMin, 3);
    ASSERT_TRUE(h.StepUntil([this] { return bm->currentStat == GS::Battle; }, 30 * 30));
    FlatExp(40);
    for (int i = 0; i < 6; ++i) {
        bm->MonsterSpawn(i % 2 ? CID::Kinoko : CID::Slime, 2);
        h.Step(60);
    }
    // The gain is set on the battle and also passed to the bar, so the "+26" checked below comes
    // from this call and not from the monsters.
    bm->gotEXP = 26;
    cbm->ExpUpdate(26);
    h.Step(12);
    auto sdl = engine::SdlRenderer::CreateOffscreen(750, 1334);
    if (!sdl) GTEST_SKIP() << "no SDL software renderer";
    engine::RenderSystem::SetRenderer(std::move(sdl));
    h.Step(1);
    EXPECT_EQ(cbm->gotExpText->text, "+26");
    Save("challenge-battle.png", "QP_CHALLENGE_UI_PNG");
    engine::RenderSystem::ResetForTests();  // no drawing until the next picture

    // The offer is fixed before the experience that opens the popup. The 40 gained equals the
    // value given to FlatExp.
    OnlyOffer({SCT::PotHP, SCT::SlimeUp, SCT::MonsterAtk});
    bm->gotEXP = 40;
    cbm->ExpUpdate(40);
    ASSERT_TRUE(h.StepUntil([this] { return lvup->gameObject()->activeSelf(); }, 60));
    h.Step(40);
    EXPECT_TRUE(lvup->isSelectWait);
    engine::RenderSystem::SetRenderer(engine::SdlRenderer::CreateOffscreen(750, 1334));
    h.Step(1);
    Save("challenge-levelup.png", "QP_CHALLENGE_LVUP_PNG");
    engine::RenderSystem::ResetForTests();
    engine::Screen::width = savedW;
    engine::Screen::height = savedH;
}

}  // namespace
