/*
 * Builds small scenes of interface boxes, canvases and world colliders and checks which object a
 * touch at a chosen point reaches. Points are in canvas units around the centre, and 100 of them
 * cover one world unit, so {200, 200} lands at world x 2. Within a test the scene is changed in
 * place, so later expectations rely on settings left by earlier lines. An empty name means that
 * nothing was hit.
 */
#include "engine_ui/UiFixture.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/world/SpriteRenderer.h"

using namespace engine;

TEST_F(UiTest, TheTopmostGraphicThatTakesTouchesIsHit) {
    Box("Back", {0, 0}, {400, 400});
    auto* cover = Box("Cover", {100, 0}, {100, 100});
    auto* label = Box("Label", cover->gameObject(), {0, 0}, {50, 50});
    // Back spans x -200 to 200, Cover 50 to 150 and Label 75 to 125, so {130, 30} misses Label and
    // x 300 misses all three.
    EXPECT_EQ(HitName({0, 0}), "Back");
    EXPECT_EQ(HitName({100, 0}), "Label");   // children draw over their parents
    EXPECT_EQ(HitName({130, 30}), "Cover");
    EXPECT_EQ(HitName({300, 0}), "");

    label->raycastTarget = false;
    EXPECT_EQ(HitName({100, 0}), "Cover");
    auto* group = cover->gameObject()->AddComponent<CanvasGroup>();
    group->blocksRaycasts = false;  // the whole group lets touches through
    EXPECT_EQ(HitName({100, 0}), "Back");
    group->blocksRaycasts = true;
    cover->SetEnabled(false);
    EXPECT_EQ(HitName({130, 30}), "Back");
    cover->SetEnabled(true);
    cover->gameObject()->SetActive(false);
    EXPECT_EQ(HitName({100, 0}), "Back");
}

TEST_F(UiTest, CanvasSortingAndOverlayDecideBetweenCanvases) {
    Box("InFirst", {0, 0}, {100, 100});
    auto* second = MakeCanvas("Second", RenderMode::ScreenSpaceCamera, 5);
    Box("InSecond", second->gameObject(), {0, 0}, {100, 100});
    EXPECT_EQ(HitName({0, 0}), "InSecond");
    canvas->sortingOrder = 10;
    EXPECT_EQ(HitName({0, 0}), "InFirst");
    // A nested canvas that overrides the sorting leaves its parent's order.
    auto* nested = GameObject::Create("Nested", second->transform());
    auto* nc = nested->AddComponent<Canvas>();
    nc->overrideSorting = true;
    nc->sortingOrder = 20;
    Box("InNested", nested, {0, 0}, {100, 100});
    EXPECT_EQ(HitName({0, 0}), "InNested");
    // The lowest order here, -100 against 20, still wins: an overlay canvas comes before the
    // camera ones whatever their sorting order.
    auto* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, -100);
    Box("InOverlay", overlay->gameObject(), {0, 0}, {100, 100});
    EXPECT_EQ(HitName({0, 0}), "InOverlay");
}

TEST_F(UiTest, MasksClipTouchesAndRotatedRectanglesAreHitWhereTheyLie) {
    auto* view = MakeRect("View", canvas->gameObject(), {0, 0}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    Box("Inside", view->gameObject(), {0, 150}, {100, 200});  // reaches from y 50 to 250
    EXPECT_EQ(HitName({0, 80}), "Inside");
    // View ends at y 100, so this point lies within Inside but is clipped.
    EXPECT_EQ(HitName({0, 130}), "");

    auto* bar = Box("Bar", {0, -300}, {300, 20});
    bar->transform()->localRotationZ = 90;  // now 20 wide and 300 tall
    // The upright bar covers x -10 to 10 and y -450 to -150. Unturned, it would miss this point
    // and be hit by the next.
    EXPECT_EQ(HitName({0, -300 + 120}), "Bar");
    EXPECT_EQ(HitName({120, -300}), "");
}

TEST_F(UiTest, WorldObjectsWithCollidersAreHitBesideTheInterface) {
    auto* low = GameObject::Create("Low");
    low->transform()->localPosition = {2, 2, 0};
    low->AddComponent<BoxCollider2D>();
    auto* high = GameObject::Create("High");
    high->transform()->localPosition = {2.6f, 2, 0};
    high->AddComponent<BoxCollider2D>();
    high->AddComponent<SpriteRenderer>()->sortingOrder = 3;
    EXPECT_EQ(HitName({200, 200}), "Low");
    EXPECT_EQ(HitName({220, 200}), "High");  // both overlap here: the higher sorting wins
    EXPECT_EQ(HitName({300, 200}), "High");
    auto hit = EventSystem::Raycast(ToScreen({200, 200}));
    // Stops the test on a miss, since the lines below dereference the hit.
    ASSERT_TRUE(hit);
    EXPECT_FALSE(hit->isUi);
    EXPECT_NEAR(hit->worldPosition.x, 2, 1e-4);

    Box("Panel", {200, 200}, {50, 50});  // the interface lies over the world
    EXPECT_EQ(HitName({200, 200}), "Panel");
    EXPECT_TRUE(EventSystem::current() != nullptr);
}
