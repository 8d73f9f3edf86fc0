/*
 * Checks what a frame draws, and in which order, by reading the records that NullRenderer keeps.
 * The fixture sets up the renderer and one camera; its helpers make sprites, canvases and boxes,
 * and a harness step then draws the scene. Tests change the scene, step again and look up objects
 * by name, where a null result means that nothing was drawn for it. With 2 x 6.67 units over 1334
 * pixels, a unit is 100 pixels and the screen centre is (375, 667).
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {
class DrawTest : public ::testing::Test {
protected:
    TestHarness h;
    NullRenderer* null = nullptr;
    Camera* camera = nullptr;

    void SetUp() override {
        auto r = std::make_unique<NullRenderer>();
        // RenderSystem takes ownership in the move below, so the plain pointer is kept first for
        // reading records.
        null = r.get();
        RenderSystem::SetRenderer(std::move(r));
        auto* cg = GameObject::Create("Main Camera");
        cg->tag = "MainCamera";
        cg->transform()->localPosition = {0, 0, -10};
        camera = cg->AddComponent<Camera>();
        camera->orthographicSize = 6.67f;
        camera->backgroundColor = {0, 0, 1, 1};
    }
    // The method shares its name with the type Sprite; Sprite::Create inside still means the type,
    // because a lookup before :: passes over functions.
    SpriteRenderer* Sprite(const std::string& name, Vector3 pos, int order) {
        auto* go = GameObject::Create(name);
        go->transform()->localPosition = pos;
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(name, {100, 100}, {1, 0, 0, 1}, PlaceholderShape::Ellipse, name);
        sr->sortingOrder = order;
        return sr;
    }
    Canvas* MakeCanvas(const std::string& name, RenderMode mode, int order) {
        auto* c = GameObject::Create(name)->AddComponent<Canvas>();
        c->renderMode = mode;
        c->sortingOrder = order;
        // An overlay gets no camera; a camera canvas gets the fixture's one, so that it sorts
        // among the sprites that camera sees.
        c->SetWorldCamera(mode == RenderMode::ScreenSpaceOverlay ? nullptr : camera);
        return c;
    }
    // pos is the offset of the box from its parent's centre and size its full extent: {150, 0}
    // under a centred parent lands at screen x 525.
    Image* Box(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size) {
        auto* go = GameObject::Create(name, parent->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->sizeDelta = size;
        rt->SetAnchoredPosition(pos);
        return go->AddComponent<Image>();
    }
};
}  // namespace

TEST_F(DrawTest, CamerasClearThenWorldAndCameraCanvasesSortTogetherAndOverlaysComeLast) {
    Sprite("Front", {0, 0, 0}, 5);
    Sprite("Back", {1, 0, 0}, 1);
    Sprite("Far", {2, 0, 3}, 1);  // same order, farther from the camera: drawn first
    auto* world = MakeCanvas("Ui", RenderMode::ScreenSpaceCamera, 3);
    Box("Panel", world->gameObject(), {0, 0}, {100, 100});
    // The low order -5 does not move it ahead of the others: overlays are drawn after the camera's
    // things, so Hud Bar ends last.
    auto* over = MakeCanvas("Hud", RenderMode::ScreenSpaceOverlay, -5);
    Box("Hud Bar", over->gameObject(), {0, 0}, {100, 100});
    h.Step();
    auto& recs = null->records();
    ASSERT_GE(recs.size(), 2u);
    // The camera's clear is the second record, behind one other; the size check above keeps this
    // index valid.
    EXPECT_EQ(recs[1].kind, DrawRecord::Kind::Clear);
    EXPECT_EQ(recs[1].color, camera->backgroundColor);
    std::vector<std::string> order;
    for (auto& r : recs)
        if (r.kind != DrawRecord::Kind::Clear) order.push_back(r.object);
    EXPECT_EQ(order, (std::vector<std::string>{"Far", "Back", "Panel", "Front", "Hud Bar"}));
    // A sprite of 100 pixels at 100 pixels a unit is 100 screen pixels here.
    const DrawRecord* front = null->Find("Front");
    EXPECT_NEAR(front->bounds.width, 100, 0.01);
    // Centred on x 375, so the left edge is 375 - 50.
    EXPECT_NEAR(front->bounds.x, 325, 0.01);
    EXPECT_EQ(front->shape, PlaceholderShape::Ellipse);
    EXPECT_EQ(front->label, "Front");
    EXPECT_EQ(RenderSystem::framesDrawn(), 1);
}

TEST_F(DrawTest, OpacityGroupsTintsMirroringAndHiddenThingsShowInWhatIsDrawn) {
    auto* c = MakeCanvas("Ui", RenderMode::ScreenSpaceCamera, 0);
    auto* panel = Box("Panel", c->gameObject(), {0, 0}, {300, 300});
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    // Inside Panel's group, so both alphas multiply: 0.5 x 0.5 = 0.25.
    auto* icon = Box("Icon", panel->gameObject(), {0, 0}, {50, 50});
    icon->color = {1, 1, 1, 0.5f};
    auto* button = Box("Button", c->gameObject(), {0, -300}, {100, 50});
    auto* b = button->gameObject()->AddComponent<Button>();
    b->SetInteractable(false);
    auto* text = GameObject::Create("Label", c->transform())->AddComponent<Text>();
    text->rectTransform()->sizeDelta = {200, 40};
    text->text = "Hi";
    text->color = Color::black();
    Box("Hidden", c->gameObject(), {0, 0}, {10, 10})->gameObject()->SetActive(false);
    Box("Invisible", c->gameObject(), {0, 0}, {10, 10})->color.a = 0;
    auto* mirrored = Sprite("Hero", {0, 3, 0}, 0);
    mirrored->transform()->localScale = {-1, 1, 1};
    auto* flipped = Sprite("Flipped", {0, -3, 0}, 0);
    flipped->flipX = true;
    auto* culled = Sprite("OtherLayer", {0, 0, 0}, 0);
    culled->gameObject()->layer = 5;
    // Clears bit 5 alone: objects on other layers are still drawn.
    camera->cullingMask = ~(1 << 5);
    auto* masked = Sprite("Masked", {0, 0, 0}, 0);
    masked->maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
    h.Step();
    EXPECT_FLOAT_EQ(null->Find("Panel")->color.a, 0.5f);
    EXPECT_FLOAT_EQ(null->Find("Icon")->color.a, 0.25f);
    EXPECT_EQ(null->Find("Button")->color, b->colors.disabledColor);
    EXPECT_EQ(null->Find("Label")->text, "Hi");
    EXPECT_EQ(null->Find("Hidden"), nullptr);
    EXPECT_EQ(null->Find("Invisible"), nullptr);
    EXPECT_TRUE(null->Find("Hero")->mirroredX);
    EXPECT_TRUE(null->Find("Flipped")->mirroredX);
    EXPECT_EQ(null->Find("OtherLayer"), nullptr);
    EXPECT_EQ(null->Find("Masked"), nullptr);  // inside a mask, and there is none

    auto* mask = GameObject::Create("Mask")->AddComponent<SpriteMask>();
    // 40 pixels make 0.4 units, or 40 on the screen, so the clip cuts the 100-pixel sprite down to
    // that width.
    mask->sprite = Sprite::Create("m", {40, 40});
    h.Step();
    ASSERT_NE(null->Find("Masked"), nullptr);
    ASSERT_TRUE(null->Find("Masked")->clip);
    EXPECT_NEAR(null->Find("Masked")->clip->width, 40, 0.01);
}

TEST_F(DrawTest, ASwitchedOffCanvasHidesAndShieldsEverythingBelowIt) {
    auto* ui = MakeCanvas("Ui", RenderMode::ScreenSpaceCamera, 0);
    Box("Back", ui->gameObject(), {0, 0}, {600, 600});
    auto* popup = Box("Popup", ui->gameObject(), {0, 0}, {400, 400});
    // Nested canvases get no mode or camera here; they are drawn and hit as part of Ui.
    auto* buttons = GameObject::Create("Buttons", popup->transform())->AddComponent<Canvas>();
    Box("Retry", buttons->gameObject(), {0, 0}, {100, 100});
    auto* inner = GameObject::Create("Inner", buttons->transform())->AddComponent<Canvas>();
    inner->overrideSorting = true;
    Box("Badge", inner->gameObject(), {150, 0}, {40, 40});
    // Name of the object hit at a screen point, or an empty string for no hit.
    auto hitAt = [](Vector2 screen) {
        auto hit = EventSystem::Raycast(screen);
        return hit ? hit->gameObject->name : std::string();
    };
    h.Step();
    EXPECT_NE(null->Find("Retry"), nullptr);
    EXPECT_EQ(hitAt({375, 667}), "Retry");

    buttons->SetEnabled(false);  // the nested canvas and the one inside it
    h.Step();
    EXPECT_EQ(null->Find("Retry"), nullptr);
    EXPECT_EQ(null->Find("Badge"), nullptr);
    EXPECT_NE(null->Find("Popup"), nullptr);
    EXPECT_EQ(hitAt({375, 667}), "Popup");
    // Badge covered x 505 to 545; Popup spans 175 to 575, so the same point now falls through to
    // it.
    EXPECT_EQ(hitAt({525, 667}), "Popup");

    // Switched back on first, so that the root alone accounts for what disappears next.
    buttons->SetEnabled(true);
    ui->SetEnabled(false);  // a root canvas: nothing of the tree is left
    h.Step();
    EXPECT_EQ(null->Find("Back"), nullptr);
    EXPECT_EQ(null->Find("Badge"), nullptr);
    EXPECT_EQ(hitAt({375, 667}), "");
}
