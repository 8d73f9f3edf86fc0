#include <random>
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/core/Input.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace engine;

TEST_F(UiTest, AnchorsPivotAndSizeLayARectangleInItsParent) {
    auto* parent = MakeRect("Panel", canvas->gameObject(), {0, 0}, {400, 200});
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchored;
        Rect expectRect;       // local to the pivot
        Vector2 expectCorner;  // bottom-left corner in the parent's space
    } cases[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 40}, {10, 20}, {-25, -20, 50, 40}, {-15, 0}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {-190, -90, 380, 180}, {-190, -90}},
        {{1, 1}, {1, 1}, {1, 1}, {50, 50}, {-10, -10}, {-50, -50, 50, 50}, {140, 40}},
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 30}, {0, 5}, {-200, 0, 400, 30}, {-200, -95}},
    };
    for (auto& c : cases) {
        auto* rt = GameObject::Create("Child", parent->transform())->AddComponent<RectTransform>();
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->pivot = c.pivot;
        rt->sizeDelta = c.sizeDelta;
        rt->SetAnchoredPosition(c.anchored);
        EXPECT_EQ(rt->rect(), c.expectRect);
        EXPECT_EQ(rt->anchoredPosition(), c.anchored);
        Vector3 corner = parent->transform()->InverseTransformPoint(rt->GetWorldCorners()[0]);
        EXPECT_NEAR(corner.x, c.expectCorner.x, 1e-3);
        EXPECT_NEAR(corner.y, c.expectCorner.y, 1e-3);
    }
}

TEST_F(UiTest, CameraCanvasFillsTheViewAtAHundredthOfAUnitAndFollowsTheCamera) {
    auto* rt = MakeRect("Card", canvas->gameObject(), {100, 200}, {10, 10});
    Vector3 w = rt->transform()->position();
    EXPECT_NEAR(w.x, 1.0f, 1e-4);
    EXPECT_NEAR(w.y, 2.0f, 1e-4);
    Vector3 s = camera->WorldToScreenPoint(w);
    EXPECT_NEAR(s.x, 475, 0.01);
    EXPECT_NEAR(s.y, 867, 0.01);
    EXPECT_EQ(HitName({100, 200}), "");  // a bare rectangle takes no touches

    camera->transform()->localPosition = {5, 0, -10};
    h.Step();
    EXPECT_NEAR(rt->transform()->position().x, 6.0f, 1e-4);
}

TEST_F(UiTest, CameraConversionsHonourTheViewport) {
    camera->rect = {0.5f, 0, 0.5f, 1};  // right half of the screen
    camera->transform()->localPosition = {1, 2, -10};
    EXPECT_NEAR(camera->aspect(), 375.0f / 1334.0f, 1e-6);
    Vector3 centre = camera->WorldToScreenPoint({1, 2, 0});
    EXPECT_NEAR(centre.x, 375 + 187.5f, 1e-3);
    EXPECT_NEAR(centre.y, 667, 1e-3);
    for (Vector3 p : {Vector3{0, 0, 0}, Vector3{3.5f, -1.25f, 0}, Vector3{-2, 7, 0}}) {
        Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
        EXPECT_NEAR(back.x, p.x, 1e-4);
        EXPECT_NEAR(back.y, p.y, 1e-4);
    }
    Vector3 depth = camera->ScreenToWorldPoint({0, 0, 10});
    EXPECT_NEAR(depth.z, 0, 1e-5);  // ten units in front of a camera at z -10
}

TEST_F(UiTest, ScreensOfAnotherAspectGrowTheCanvasOneWayAndKeepLayouts) {
    const int w = Screen::width, hgt = Screen::height;
    auto* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, 0);
    auto* top = MakeRect("Top", overlay->gameObject(), {0, 0}, {100, 50});
    top->SetAnchors({0.5f, 1}, {0.5f, 1});
    top->SetAnchoredPosition({0, -25});
    Screen::width = 1080;
    Screen::height = 2400;
    overlay->UpdateRoot();
    auto* root = overlay->GetComponent<RectTransform>();
    EXPECT_NEAR(overlay->scaleFactor(), 1.44f, 1e-4);
    EXPECT_NEAR(root->sizeDelta.x, 750, 1e-2);
    EXPECT_NEAR(root->sizeDelta.y, 2400 / 1.44f, 1e-2);
    // Still hanging from the top edge of the taller canvas.
    EXPECT_EQ(top->anchoredPosition(), (Vector2{0, -25}));
    Vector3 topEdge = top->GetWorldCorners()[1];
    EXPECT_NEAR(topEdge.y, 2400, 0.05);  // overlay world units are screen pixels
    Screen::width = w;
    Screen::height = hgt;
}

TEST_F(UiTest, NestedCanvasesAreSeenThroughTheirRootCanvasCamera) {
    auto* nested = GameObject::Create("Board", canvas->transform())->AddComponent<Canvas>();
    EXPECT_EQ(nested->worldCamera(), camera);
    auto* shot = MakeRect("Shot", nested->gameObject(), {100, -50}, {200, 100});
    auto corners = shot->GetWorldCorners();
    Vector3 lo = nested->worldCamera()->WorldToScreenPoint(corners[0]);
    Vector3 hi = nested->worldCamera()->WorldToScreenPoint(corners[2]);
    EXPECT_NEAR(lo.x, 375, 0.01);
    EXPECT_NEAR(lo.y, 567, 0.01);
    EXPECT_NEAR(hi.x - lo.x, 200, 0.01);
    EXPECT_NEAR(hi.y - lo.y, 100, 0.01);
    auto* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, 0);
    auto* inOverlay = GameObject::Create("Inner", overlay->transform())->AddComponent<Canvas>();
    EXPECT_EQ(inOverlay->worldCamera(), nullptr);
}

TEST_F(UiTest, AColumnStacksItsChildrenAndAFitterGrowsTheListWithThem) {
    // A list hanging from its top edge, as a scroll view's content.
    auto* log = MakeRect("Log", canvas->gameObject(), {0, 200}, {300, 0});
    log->pivot = {0.5f, 1};
    auto* column = log->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding = {10, 10, 5, 5};
    column->spacing = 4;
    column->childAlignment = TextAnchor::UpperCenter;
    auto* fitter = log->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    auto* a = MakeRect("A", log->gameObject(), {0, 0}, {100, 50});
    // A line that fits its own text: measured at its fitted height in the same pass.
    auto* line = MakeRect("Line", log->gameObject(), {0, 0}, {100, 0});
    auto* text = line->gameObject()->AddComponent<Text>();
    text->text = "one\ntwo";
    text->fontSize = 20;
    line->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    auto* underline = MakeRect("Underline", line->gameObject(), {0, 0}, {100, 2});
    underline->SetAnchors({0.5f, 0}, {0.5f, 0});
    underline->SetAnchoredPosition({0, 1});
    float lineH = LayoutRebuilder::GetPreferredSize(line->gameObject()).y;
    ASSERT_GT(lineH, 20);
    h.Step();
    EXPECT_NEAR(line->size().y, lineH, 1e-3);
    EXPECT_NEAR(underline->transform()->localPosition.y, -lineH / 2 + 1, 1e-3);  // kept on the bottom edge
    EXPECT_NEAR(log->size().y, 5 + 50 + 4 + lineH + 5, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition.x, 0, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition.y, -30, 1e-3);
    EXPECT_NEAR(line->transform()->localPosition.y, -59 - lineH / 2, 1e-3);

    // A child added during a frame is in place before that frame is drawn; hidden ones leave.
    auto* b = MakeRect("B", log->gameObject(), {0, 0}, {60, 30});
    b->pivot = {0, 0};
    line->gameObject()->SetActive(false);
    column->reverseArrangement = true;  // the newest on top
    h.Step();
    EXPECT_NEAR(log->size().y, 5 + 30 + 4 + 50 + 5, 1e-3);
    EXPECT_NEAR(b->transform()->localPosition.x, -30, 1e-3);
    EXPECT_NEAR(b->transform()->localPosition.y, -35, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition.y, -64, 1e-3);

    // Without the fitter a short column sits where its alignment puts it.
    fitter->SetEnabled(false);
    log->sizeDelta.y = 200;
    column->childAlignment = TextAnchor::LowerRight;
    LayoutRebuilder::ForceRebuildLayoutImmediate(log);
    EXPECT_NEAR(a->transform()->localPosition.x, 150 - 10 - 50, 1e-3);
    EXPECT_NEAR(a->transform()->localPosition.y, -200 + 5 + 25, 1e-3);
}

// Layouts size each child from the rectangle they already measured (SizeIn) instead of asking
// the child (size(), which measures its parents again): over random trees of anchors, pivots
// and sizes, both give the very same numbers, for rectangles under a rectangle and at the top.
TEST_F(UiTest, AChildSizedFromItsParentsSizeIsSizedAsItMeasuresItself) {
    std::mt19937 rng(7);
    auto pick = [&](int n) { return static_cast<float>(rng() % static_cast<unsigned>(n)); };
    std::vector<RectTransform*> rects{canvas->GetComponent<RectTransform>()};
    rects.push_back(GameObject::Create("Loose")->AddComponent<RectTransform>());
    for (int i = 0; i < 300; ++i) {
        auto* rt = MakeRect("R", rects[static_cast<size_t>(pick(static_cast<int>(rects.size())))]->gameObject(), {0, 0},
                            {pick(500) - 100 + pick(7) / 7, pick(500) - 100 + pick(3) / 3});
        float x0 = pick(11) / 10, y0 = pick(11) / 10;
        rt->SetAnchors({x0, y0}, {x0 + (1 - x0) * pick(7) / 6, y0 + (1 - y0) * pick(3) / 3});
        rt->pivot = {pick(5) / 4, pick(3) / 3};
        rects.push_back(rt);
    }
    // Under an object without a rectangle.
    GameObject* plain = GameObject::Create("Plain", rects[40]->transform());
    rects.push_back(GameObject::Create("UnderPlain", plain->transform())->AddComponent<RectTransform>());
    for (RectTransform* rt : rects) {
        RectTransform* above = rt->parentRect();
        const Vector2 fast = rt->SizeIn(above ? above->size() : Vector2{}), slow = rt->size();
        EXPECT_EQ(fast.x, slow.x);
        EXPECT_EQ(fast.y, slow.y);
    }
}
