/*
 * Renders small scenes into memory and reads pixels back, to check that what is painted lands in
 * the right place with the right colour and shape. The fixture makes a software renderer, a camera
 * with a blue background and a canvas drawn by that camera; tests add images, text or sprites,
 * step a frame and then read the result through ScreenCapture. Reading comes after the step
 * because the step is what draws. Screen coordinates start at the bottom left, with the centre at
 * (375, 667) and 100 pixels to a world unit.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ScreenCapture.h"
#include "engine/render/sdl/SdlFonts.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
// Draws with the SDL software renderer into a surface: no display needed.
class OffscreenTest : public ::testing::Test {
protected:
    TestHarness h;
    Canvas* canvas = nullptr;
    const Picture::Rgb blue{0, 0, 255};

    void SetUp() override {
        // Set before the renderer is created, since SDL picks its video driver when video starts.
        // The final 0 leaves a value already in the environment alone.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        auto r = SdlRenderer::CreateOffscreen(Screen::width, Screen::height);
        // A failed assertion here ends SetUp, and gtest then skips the test body, so no test runs
        // without a renderer.
        ASSERT_NE(r, nullptr);
        RenderSystem::SetRenderer(std::move(r));
        auto* cg = GameObject::Create("Main Camera");
        cg->transform()->localPosition = {0, 0, -10};
        auto* cam = cg->AddComponent<Camera>();
        cam->orthographicSize = 6.67f;
        // Must stay equal to blue above, which the tests compare with exactly.
        cam->backgroundColor = {0, 0, 1, 1};
        canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
        canvas->renderMode = RenderMode::ScreenSpaceCamera;
        canvas->SetWorldCamera(cam);
    }
    // Centres a rectangle of the given size at pos from the canvas centre: {100, 200} becomes
    // screen (475, 867).
    template <typename G>
    G* Add(const std::string& name, Vector2 pos, Vector2 size) {
        auto* go = GameObject::Create(name, canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return go->AddComponent<G>();
    }
    // Pixels of a screen rectangle that differ from the background.
    static int Painted(const Picture& p, Picture::Rgb background) {
        // The comparison is exact, so blended edge pixels count as painted and a result of 0 means
        // untouched background.
        int n = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                if (!(p.GetPixel(x, y) == background)) ++n;
        return n;
    }
};
}  // namespace

TEST_F(OffscreenTest, ARedImageIsDrawnWhereItWasPlacedAndReadsBackTheRightWayUp) {
    Add<Image>("Red", {100, 200}, {100, 50})->color = {1, 0, 0, 1};  // screen x 425..525, y 842..892
    h.Step();
    Picture all = ScreenCapture::ReadPixels({0, 0, 750, 1334});
    ASSERT_EQ(all.width, 750);
    // Were the picture read upside down, the image would appear at y 442..492 and this point would
    // be blue.
    EXPECT_EQ(all.GetPixel(475, 867), (Picture::Rgb{255, 0, 0}));
    EXPECT_EQ(all.GetPixel(430, 845), (Picture::Rgb{255, 0, 0}));
    EXPECT_EQ(all.GetPixel(530, 867), blue);
    EXPECT_EQ(all.GetPixel(475, 895), blue);
    // A rectangle over the image's left edge: left half background, right half red.
    Picture part = ScreenCapture::ReadPixels({400.7f, 842, 50.9f, 10});
    // Fractions of the size are cut, 50.9 to 50. Column 5 lies near screen x 405 and column 45
    // near 445, on either side of the image's edge at 425.
    ASSERT_EQ(part.width, 50);
    ASSERT_EQ(part.height, 10);
    EXPECT_EQ(part.GetPixel(5, 0), blue);
    EXPECT_EQ(part.GetPixel(45, 9), (Picture::Rgb{255, 0, 0}));
    // Off the screen: the picture keeps its size, black there.
    Picture off = ScreenCapture::ReadPixels({-10, -10, 20, 20});
    // Picture (0, 0) is screen (-10, -10), and (15, 15) is screen (5, 5), back on the background.
    EXPECT_EQ(off.GetPixel(0, 0), (Picture::Rgb{0, 0, 0}));
    EXPECT_EQ(off.GetPixel(15, 15), blue);
    EXPECT_EQ(ScreenCapture::ReadPixels({0, 0, 1e12f, 10}).width, 0);  // refused, not allocated
    EXPECT_EQ(ScreenCapture::ReadPixels({0, 0, -5, 10}).width, 0);

    auto png = std::filesystem::path(h.dataDir()) / "shot.png";
    ASSERT_TRUE(ScreenCapture::SavePng(png.string()));
    SDL_Surface* s = IMG_Load(png.string().c_str());
    ASSERT_NE(s, nullptr);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    // PNG rows run from the top, so screen y 867 is row 466. The pitch steps over any padding at
    // row ends, and RGB24 takes three bytes a pixel.
    auto* px = static_cast<uint8_t*>(rgb->pixels) + (1334 - 1 - 867) * rgb->pitch + 475 * 3;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[2], 0);
    EXPECT_EQ(rgb->w, 750);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(s);
}

TEST_F(OffscreenTest, JapaneseTextIsDrawnInItsRectangle) {
    if (!std::filesystem::exists(SdlFonts::ConfiguredPath())) GTEST_SKIP() << "no CJK font installed";
    auto* t = Add<Text>("Title", {0, -200}, {400, 80});
    t->text = "魔王の台所";
    t->fontSize = 48;
    t->alignment = TextAnchor::MiddleCenter;
    t->color = Color::white();
    h.Step();
    Picture inside = ScreenCapture::ReadPixels({175, 427, 400, 80});
    int painted = Painted(inside, blue);
    EXPECT_GT(painted, 1500);  // five characters of 48 pixels have many strokes
    // Centred: ink on both halves; nothing above or below the rectangle.
    EXPECT_GT(Painted(ScreenCapture::ReadPixels({175, 427, 200, 80}), blue), 300);
    EXPECT_GT(Painted(ScreenCapture::ReadPixels({375, 427, 200, 80}), blue), 300);
    EXPECT_EQ(Painted(ScreenCapture::ReadPixels({175, 520, 400, 60}), blue), 0);
    // Wide glyphs: each is about one em wide.
    EXPECT_NEAR(t->preferredWidth(), 5 * 48, 20);

    // Latin letters come from the second font.
    if (!std::filesystem::exists(SdlFonts::ConfiguredFallbackPath())) return;
    auto* lv = Add<Text>("Level", {0, 200}, {400, 80});
    lv->text = "Lv.10";
    lv->fontSize = 48;
    h.Step();
    EXPECT_GT(Painted(ScreenCapture::ReadPixels({175, 827, 400, 80}), blue), 800);
}

TEST_F(OffscreenTest, FillsShapesAndMirroredSpritesShowOnlyTheirPart) {
    auto* wipe = Add<Image>("Wipe", {0, 0}, {200, 200});  // screen 275..475 x 567..767
    wipe->color = Color::white();
    wipe->type = ImageType::Filled;
    wipe->fillMethod = FillMethod::Radial360;
    wipe->fillOrigin = static_cast<int>(Origin360::Top);
    wipe->SetFillAmount(0.5f);  // clockwise from the top: the right half
    auto* bar = Add<Image>("Bar", {0, 300}, {200, 20});
    bar->color = {0, 1, 0, 1};
    bar->type = ImageType::Filled;
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillOrigin = static_cast<int>(OriginHorizontal::Right);
    // A quarter of 200 pixels is 50, filled from the right: x 425..475. Hence 465 is green and 415
    // is not.
    bar->SetFillAmount(0.25f);
    auto shape = [](const std::string& name, float x, PlaceholderShape s) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = {x, -4, 0};
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(name, {200, 100}, {1, 1, 0, 1}, s);
        return sr;
    };
    shape("Blob", 0, PlaceholderShape::Ellipse);
    // A half turn maps the diamond onto itself, so its four corners stay empty; its box, x
    // 25..225, keeps clear of Blob's, which starts at 275.
    shape("Gem", -2.5f, PlaceholderShape::Diamond)->transform()->localRotationZ = 180;
    h.Step();
    Picture p = ScreenCapture::ReadPixels({0, 0, 750, 1334});
    EXPECT_EQ(p.GetPixel(425, 667), (Picture::Rgb{255, 255, 255}));
    EXPECT_EQ(p.GetPixel(325, 667), blue);
    EXPECT_EQ(p.GetPixel(375 + 90, 967), (Picture::Rgb{0, 255, 0}));  // the right quarter of the bar
    EXPECT_EQ(p.GetPixel(375 + 40, 967), blue);
    // The ellipse: its centre painted, the box's corner not (screen y 267 is world -4).
    EXPECT_EQ(p.GetPixel(375, 267), (Picture::Rgb{255, 255, 0}));
    // Relative to the half axes this is 0.95 and 0.9; the squares sum to about 1.71, above the
    // ellipse's limit of 1.
    EXPECT_EQ(p.GetPixel(375 - 95, 267 + 45), blue);
    for (Vector2 corner : {Vector2{-95, -45}, Vector2{95, -45}, Vector2{-95, 45}, Vector2{95, 45}})
        EXPECT_EQ(p.GetPixel(125 + static_cast<int>(corner.x), 267 + static_cast<int>(corner.y)), blue);
    EXPECT_EQ(p.GetPixel(125, 267), (Picture::Rgb{255, 255, 0}));
}
