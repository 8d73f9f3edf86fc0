// A scene of every shipped figure, drawn offscreen: each figure plays each of its clips, and a
// screenshot shows them all side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "game_common/FigureGallery.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/testing/TestHarness.h"

using engine::FigureLook;

// All figures advance in lockstep: in round k each one plays its clip k, a single frame is
// stepped, and the quad recorded for it is compared with that clip's look.
TEST(FigureScene, EveryClipOfEveryFigureIsDrawnInItsLook) {
    engine::TestHarness h;
    FigureGallery g;
    auto null = std::make_unique<engine::NullRenderer>();
    // Taken before the move, which empties the unique_ptr but leaves the renderer object where it
    // is.
    engine::NullRenderer* r = null.get();
    engine::RenderSystem::SetRenderer(std::move(null));
    h.Step();  // the players become ready

    // most gives the number of rounds and clips the expected number of checks. Further exhibits
    // share their figure's definition, so only the first one counts: figures with 3 and 5 clips
    // give 5 rounds and 8 checks.
    size_t most = 0, clips = 0;
    for (auto& e : g.exhibits()) {
        most = std::max(most, e.def->clips.size());
        if (e.firstOfFigure) clips += e.def->clips.size();
    }
    int drawn = 0;
    for (size_t k = 0; k < most; ++k) {
        for (auto& e : g.exhibits()) {
            if (e.firstOfFigure && k < e.def->clips.size()) {
                // A clip that does not start ends the test, since the checks below would otherwise
                // see the clip before it.
                ASSERT_TRUE(FigureGallery::PlayerOf(e)->Play(static_cast<int>(k), 0));
            }
        }
        h.Step();
        for (auto& e : g.exhibits()) {
            if (!e.firstOfFigure || k >= e.def->clips.size()) continue;
            const auto& clip = e.def->clips[k];
            // Found by object name, which the gallery makes unique with its index.
            const engine::DrawRecord* rec = r->Find(e.object->name, engine::DrawRecord::Kind::Quad);
            ASSERT_NE(rec, nullptr) << e.def->name << " " << clip.name << " was not drawn";
            const FigureLook& look = e.def->LookOf(&clip);
            EXPECT_EQ(rec->label, look.label) << e.def->name << " " << clip.name;
            EXPECT_NEAR(rec->color.r, look.color.r, 0.01f) << e.def->name << " " << clip.name;
            EXPECT_NEAR(rec->color.g, look.color.g, 0.01f) << e.def->name << " " << clip.name;
            EXPECT_NEAR(rec->color.b, look.color.b, 0.01f) << e.def->name << " " << clip.name;
            EXPECT_GT(rec->bounds.width, 0) << e.def->name << " " << clip.name;
            ++drawn;
        }
    }
    EXPECT_EQ(drawn, static_cast<int>(clips));
    EXPECT_EQ(g.exhibits().front().def->name, "maou");
    engine::RenderSystem::ResetForTests();
}

// Writes the picture to the test's data folder, and to the path in QP_FIGURES_PNG when set
// (docs/figures.png is made this way).
TEST(FigureScene, ScreenshotOfEveryFigureSideBySide) {
    engine::TestHarness h;
    // The last argument, 0, keeps a driver already set in the environment. This has to come before
    // the renderer is created.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    FigureGallery g;
    auto sdl = engine::SdlRenderer::CreateOffscreen(g.width(), g.height());
    if (!sdl) GTEST_SKIP() << "no SDL software renderer";
    engine::RenderSystem::SetRenderer(std::move(sdl));
    // The first step readies the players, Pose then picks and holds the clips, and the second step
    // draws them that way.
    h.Step();
    g.Pose();
    h.Step();

    // The camera's background colour in bytes: 0.93 * 255 is about 237 and 0.9 * 255 about 230.
    const engine::Picture::Rgb background{237, 237, 230};
    const auto all = engine::ScreenCapture::ReadPixels({0, 0, static_cast<float>(g.width()), static_cast<float>(g.height())});
    ASSERT_EQ(all.width, g.width());
    for (auto& e : g.exhibits()) {
        int painted = 0;
        const int cx = static_cast<int>(e.cellCentre.x), cy = static_cast<int>(e.cellCentre.y);
        // Looks at 41 by 41 pixels around the cell centre, 1681 in all. A pixel counts as painted
        // when its three channel differences add up to more than 12, so slight rounding of the
        // background does not count.
        for (int y = cy - 20; y <= cy + 20; ++y)
            for (int x = cx - 20; x <= cx + 20; ++x) {
                auto p = all.GetPixel(x, y);
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) + std::abs(p.b - background.b) > 12)
                    ++painted;
            }
        EXPECT_GT(painted, 100) << e.object->name << " is not seen in its cell";
    }
    const auto file = std::filesystem::path(h.dataDir()) / "figures.png";
    EXPECT_TRUE(engine::ScreenCapture::SavePng(file.string()));
    if (const char* out = std::getenv("QP_FIGURES_PNG")) {
        EXPECT_TRUE(engine::ScreenCapture::SavePng(out)) << out;
    }
    engine::RenderSystem::ResetForTests();
}
