// Draws a fight offscreen: gauges, damage numbers, the Dragon's breath, a tornado and an arrow
// in flight, beside the demon lord and his pot. Written to the test's data folder, and to the
// path in QP_BATTLE_FIGURES_PNG when set (docs/battle-figures.png is made this way).
#include <cstdlib>
#include <filesystem>

#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/world/SpriteLibrary.h"
#include "engine/world/SpriteRenderer.h"
#include "game/battle/characters/ArcherArrowManager.h"
#include "game/battle/effects/DragonBlessManager.h"
#include "game/battle/effects/HPController.h"
#include "game/battle/effects/MaouAnim.h"
#include "game_battle/BattleField.h"

namespace {
// At 100 pixels a world unit, the picture covers 11 by 4.6 units.
constexpr int kWidth = 1100;
constexpr int kHeight = 460;
}  // namespace

// Gives the battlefield a picture-sized screen. The screen size and the renderer are static state
// shared by all tests in the process, so TearDown puts them back; it runs even when the test skips
// or stops at a failed ASSERT.
class BattlePicture : public BattleField {
protected:
    int savedW_ = 0, savedH_ = 0;
    void SetUp() override {
        BattleField::SetUp();
        savedW_ = engine::Screen::width;
        savedH_ = engine::Screen::height;
        engine::Screen::width = kWidth;
        engine::Screen::height = kHeight;
    }
    void TearDown() override {
        engine::RenderSystem::ResetForTests();
        engine::Screen::width = savedW_;
        engine::Screen::height = savedH_;
    }
    CC* At(CID id, bool isPlayer, int level, float localX) {
        CC* c = Make(id, isPlayer, level, localX);
        return c;
    }
};

// Lets the figures form under the normal loop, then freezes the controllers, poses them by hand
// and plays only the effects up to a moment when all of them are visible.
TEST_F(BattlePicture, AFightOnTheField) {
    // The final 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    auto sdl = engine::SdlRenderer::CreateOffscreen(kWidth, kHeight);
    if (!sdl) GTEST_SKIP() << "no SDL software renderer";
    engine::RenderSystem::SetRenderer(std::move(sdl));

    // The camera frames the field strip: 100 pixels a world unit.
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // The orthographic size is half the visible height: 460 / 200 = 2.3, so 4.6 units fill 460
    // pixels. With the camera at y 3.9 the view runs from 1.6 to 6.2.
    cam->orthographicSize = kHeight / 200.0f;
    cam->transform()->localPosition = engine::Vector3(1.5f, 3.9f, -10);
    cam->backgroundColor = engine::Color(0.55f, 0.72f, 0.86f, 1);
    // The ground under the lanes.
    auto* ground = engine::GameObject::Create("Ground", rig->transform());
    auto* gr = ground->AddComponent<engine::SpriteRenderer>();
    gr->sprite = engine::SpriteLibrary::Get(BattleTemplates::PictureSet, "ground");
    gr->sortingOrder = -10;
    // The centre is the midpoint of the edges and the scale is their distance: edges at -5 and 9
    // would give x 2 and width 14.
    ground->transform()->localPosition =
        engine::Vector3((layout.groundLeft + layout.groundRight) / 2, (layout.groundTop + layout.groundBottom) / 2, 5);
    ground->transform()->localScale = engine::Vector3(layout.groundRight - layout.groundLeft, layout.groundTop - layout.groundBottom, 1);
    // The demon lord beside his pot.
    auto* maouPos = engine::GameObject::Create("MaouPos", rig->transform());
    maouPos->transform()->localPosition = layout.maouPos;
    engine::GameObject* maou = engine::Instantiate("maou", maouPos->transform());
    maou->transform()->localScale = engine::Vector3(0.01f, 0.01f, 1);
    maouPos->AddComponent<MaouAnim>()->anim = maou;
    auto* potPos = engine::GameObject::Create("PotPos", rig->transform());
    potPos->transform()->localPosition = layout.potPos;
    engine::Instantiate("maou_pot", potPos->transform())->transform()->localScale = engine::Vector3(0.008f, 0.008f, 1);

    CC* dragon = At(CID::Dragon, true, 1, 0);
    CC* slime = At(CID::Slime, true, 3, 0);
    CC* knight = At(CID::Knight, false, 2, 14);
    CC* shield = At(CID::Shield, false, 1, 14);
    CC* archer = At(CID::Archer, false, 1, 14);
    // Switched off before the figures settle, so that nobody picks a target and starts an attack
    // of its own.
    targeting = false;
    Settle(45);
    stepping = false;  // posed from here on
    // Takes world coordinates, unlike the local x given to At. The ground height is set along with
    // y so the two agree.
    auto place = [](CC* c, float x, float y) {
        c->GetTransform()->SetPosition(engine::Vector3(x, y, 0));
        c->fieldGroundChangedY = y;
    };
    place(dragon, -0.9f, 2.74f);
    place(slime, 0.7f, 2.66f);
    place(knight, 2.1f, 2.7f);
    place(shield, 3.5f, 2.76f);
    place(archer, 5.4f, 2.68f);
    for (auto& c : controllers) {
        // Placing moved the figures after their last SelfUpdate, so the gauges have to be brought
        // along by hand.
        c->HPGaugePosChange();
        if (c->GetScriptRoot()) c->GetScriptRoot()->Pause(false);
    }
    // The knight's own HP drops along with its gauge; for the shield and the slime only the gauge
    // is changed.
    knight->currentHP = knight->maxHP * 2 / 3;
    knight->hpController->SetCurrentHP(knight->currentHP);
    shield->hpController->SetCurrentHP(shield->maxHP / 3);
    slime->hpController->SetCurrentHP(slime->maxHP * 3 / 4);
    dragon->AnimChange(AP::Attack);
    archer->arrowManager->SetTarget(archer->GetTransform(), slime->GetTransform(), CID::Archer, 1);
    engine::GameObject* t = engine::Instantiate(BattleTemplates::Trap, playerRoot->transform());
    auto* tornado = t->GetComponent<TrapAttack>();
    tornado->SetToStart(CID::Witch, nullptr, true, 2, shield->GetPos(), 2.62f, slime->GetPos(), 10);
    // The arrow waits 0.8 s, which is 24 steps at 30 a second. After 29 steps it is about 5 steps
    // into its flight, and even the shortest flight of 0.25 s lasts 7.5.
    for (int step = 1; step <= 29; ++step) {
        h.Step(1);
        // The loop updates no controller while stepping is off, so the breath is advanced here.
        dragon->blessManager->SelfUpdate();
        // LoopStep still ticks the numbers, so these are ten steps into their animation when the
        // picture is taken.
        if (step == 20) {
            numbers->CreateAnimation(knight->power * 3, knight->GetPos() + engine::Vector3(0, 1.45f, 0), Constants::BADSTATUS::None);
            numbers->CreateAnimation(slime->power, shield->GetPos() + engine::Vector3(0, 1.45f, 0), Constants::BADSTATUS::None);
            numbers->CreateAnimation(12, knight->GetPos() + engine::Vector3(0.25f, 1.9f, 0), Constants::BADSTATUS::Poison);
        }
    }
    // These stop the test before the capture if an effect is not showing, as a picture without it
    // would still save without error.
    ASSERT_EQ(dragon->blessManager->ShownCount(), 9);
    ASSERT_TRUE(archer->arrowManager->arrowObj->activeSelf()) << "the arrow is in flight";
    ASSERT_TRUE(tornado->isDamageStart);
    h.Step(1);

    const auto pixels = engine::ScreenCapture::ReadPixels({0, 0, static_cast<float>(kWidth), static_cast<float>(kHeight)});
    ASSERT_EQ(pixels.width, kWidth);
    // The gauge over the knight is drawn: its red bar is seen above the figure.
    const engine::Vector3 g = cam->WorldToScreenPoint(knight->hpController->hpImage->transform()->position());
    // Scans 41 pixels of one row, from 30 left of the bar's position to 10 right of it. A pixel
    // like (200, 60, 50) counts as red; the sky, about (140, 184, 219), fails on all three limits.
    int red = 0;
    for (int dx = -30; dx <= 10; ++dx) {
        auto p = pixels.GetPixel(static_cast<int>(g.x) + dx, static_cast<int>(g.y));
        if (p.r > 180 && p.g < 120 && p.b < 100) ++red;
    }
    EXPECT_GT(red, 10) << "the knight's gauge";
    const auto file = std::filesystem::path(h.dataDir()) / "battle-figures.png";
    EXPECT_TRUE(engine::ScreenCapture::SavePng(file.string()));
    // Unset gives null, and then only the copy in the data folder is written.
    if (const char* out = std::getenv("QP_BATTLE_FIGURES_PNG")) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
    }
}
