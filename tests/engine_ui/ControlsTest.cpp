/*
 * Drives sliders, scrollbars, scroll views and pointer triggers with simulated touches, then
 * checks the values they settle on and the callbacks they send. MakeSlider and MakeList build the
 * larger widgets; the tests turn canvas positions into screen touches with ToScreen and call Step
 * to let a frame handle them. Handlers write to local vectors or counters, which shows how often a
 * change is reported as well as its final value.
 */
#include <vector>

#include "engine_ui/UiFixture.h"
#include "engine/ui/EventTrigger.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {
// A slider 200 wide at the canvas centre: its fill area spans x -100..100.
Slider* MakeSlider(UiTest* t, GameObject* canvasGo, std::vector<float>& changes) {
    (void)t;
    auto* go = GameObject::Create("Volume", canvasGo->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = {200, 40};
    go->AddComponent<Image>();
    auto* s = go->AddComponent<Slider>();
    auto* area = GameObject::Create("Fill Area", go->transform())->AddComponent<RectTransform>();
    area->Stretch();
    auto* fill = GameObject::Create("Fill", area->transform())->AddComponent<RectTransform>();
    // The fill ignores touches, so a press lands on the slider's own Image whichever part of the
    // bar is filled.
    fill->gameObject()->AddComponent<Image>()->raycastTarget = false;
    fill->sizeDelta = {0, 0};
    s->SetFillRect(fill);
    s->onValueChanged.Add([&changes](float v) { changes.push_back(v); });
    return s;
}
}  // namespace

TEST_F(UiTest, SliderFollowsTheFingerButValuesSetInCodeDoNotCallTheHandler) {
    std::vector<float> changes;
    Slider* s = MakeSlider(this, canvas->gameObject(), changes);
    // The slider jumps to the pressed point without waiting for a move: (-50 + 100) / 200 = 0.25.
    h.TouchDown(ToScreen({-50, 0}));
    h.Step();
    EXPECT_NEAR(s->value(), 0.25f, 1e-4);
    h.TouchMove(ToScreen({60, 5}));  // no drag threshold for sliders
    h.Step();
    h.TouchMove(ToScreen({500, 5}));
    h.Step();
    h.TouchUp(ToScreen({500, 5}));
    h.Step();
    // One report for each of the three positions, 0.25, 0.8 and 1; the release at the last
    // position changes nothing and adds none.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[1], 0.8f, 1e-4);
    EXPECT_EQ(changes[2], 1.0f);  // clamped at the end
    EXPECT_NEAR(s->fillRect()->anchorMax.x, 1.0f, 1e-6);

    s->SetValue(0.3f);
    s->SetValue(-2);
    EXPECT_EQ(s->value(), 0);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_EQ(s->fillRect()->anchorMax.x, 0);
    s->maxValue = 10;
    s->wholeNumbers = true;
    s->SetValue(6.6f);
    EXPECT_EQ(s->value(), 7);

    s->SetInteractable(false);
    // On the 0 to 10 range this point would mean about 2.5, so a value still at 7 shows that the
    // tap was ignored.
    h.Tap(ToScreen({-50, 0}));
    EXPECT_EQ(s->value(), 7);
}

TEST_F(UiTest, ScrollbarHandleFollowsItsValueAndTheFinger) {
    auto* track = MakeRect("Bar", canvas->gameObject(), {0, 0}, {20, 400});  // y -200..200
    track->gameObject()->AddComponent<Image>();
    auto* bar = track->gameObject()->AddComponent<Scrollbar>();
    auto* handle = GameObject::Create("Handle", track->transform())->AddComponent<RectTransform>();
    handle->sizeDelta = {0, 0};
    bar->SetHandleRect(handle);
    bar->SetSize(0.25f);
    std::vector<float> changes;
    bar->onValueChanged.Add([&changes](float v) { changes.push_back(v); });
    bar->SetValue(1);
    EXPECT_TRUE(changes.empty());
    // The handle covers 0.25 of the track and travels over the other 0.75, so value 1 puts its
    // lower anchor at 0.75. On a track 400 high that is y 100..200, centre 150.
    EXPECT_EQ(handle->anchorMin.y, 0.75f);
    EXPECT_EQ(handle->anchorMax.y, 1.0f);
    EXPECT_NEAR(handle->transform()->localPosition.y, 150, 1e-3);  // centred in its part of the track
    // The handle is 100 high, so centred on -150 it spans -200..-100, which is the bottom end and
    // value 0.
    h.TouchDown(ToScreen({0, -150}));  // low on the track: the handle goes to the bottom end
    h.Step();
    h.TouchUp(ToScreen({0, -150}));
    h.Step();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0], 0, 1e-4);
}

namespace {
struct ScrollSetup {
    ScrollRect* scroll;
    RectTransform* content;
};
// A 300 x 300 view over a 300 x 900 list hanging from its top, moving vertically only.
ScrollSetup MakeList(GameObject* canvasGo) {
    auto* view = GameObject::Create("View", canvasGo->transform());
    auto* vrt = view->AddComponent<RectTransform>();
    vrt->sizeDelta = {300, 300};
    view->AddComponent<Image>();
    view->AddComponent<RectMask2D>();
    auto* content = GameObject::Create("Content", view->transform())->AddComponent<RectTransform>();
    // Anchors and pivot both sit at the top centre, so an anchored y of 0 lines the tops up and a
    // larger y shows lower rows. The travel is 900 - 300 = 600.
    content->SetAnchors({0.5f, 1}, {0.5f, 1});
    content->pivot = {0.5f, 1};
    content->sizeDelta = {300, 900};
    content->SetAnchoredPosition({0, 0});
    auto* s = view->AddComponent<ScrollRect>();
    s->horizontal = false;
    s->movementType = MovementType::Clamped;
    // Without inertia the content stays where the finger leaves it, so the extra frames after a
    // release cannot add reports.
    s->inertia = false;
    s->SetContent(content);
    return {s, content};
}
}  // namespace

TEST_F(UiTest, ScrollViewsMoveWithTheFingerWithinTheirEndsAndReportChangesOncePerFrame) {
    auto [scroll, content] = MakeList(canvas->gameObject());
    std::vector<float> changes;
    scroll->onValueChanged.Add([&changes](Vector2 p) { changes.push_back(p.y); });
    h.Step();
    EXPECT_EQ(scroll->verticalNormalizedPosition(), 1);
    EXPECT_TRUE(changes.empty());

    h.TouchDown(ToScreen({0, 0}));
    h.Step();
    h.TouchMove(ToScreen({40, 300}));  // sideways movement is ignored
    h.Step();
    // The content follows the whole distance from the press, threshold included; 300 of the 600
    // travel puts the position at 1 - 0.5 = 0.5.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);
    EXPECT_NEAR(content->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
    h.TouchMove(ToScreen({40, 2000}));
    h.Step();
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);  // clamped at the bottom end
    h.TouchUp(ToScreen({40, 2000}));
    h.Step(3);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_NEAR(changes[0], 0.5f, 1e-4);

    scroll->SetVerticalNormalizedPosition(1);  // from code: reported once, before drawing
    scroll->SetVerticalNormalizedPosition(1);
    h.Step(2);
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[2], 1, 1e-4);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);
}

TEST_F(UiTest, AButtonInAScrollViewClicksOnATapButNotWhenTheFingerScrolls) {
    auto [scroll, content] = MakeList(canvas->gameObject());
    int clicks = 0;
    auto* row = GameObject::Create("Row", content->transform())->AddComponent<RectTransform>();
    row->SetAnchors({0.5f, 1}, {0.5f, 1});
    row->sizeDelta = {280, 80};
    row->SetAnchoredPosition({0, -100});
    row->gameObject()->AddComponent<Image>();
    row->gameObject()->AddComponent<Button>()->onClick.Add([&clicks] { ++clicks; });
    h.Step();
    // Row centre: content top (canvas y 150) less 100.
    Vector2 at = ToScreen({0, 50});
    h.TouchDown(at);
    h.Step();
    h.TouchMove(at + Vector2{0, 6});  // within the drag threshold
    h.Step();
    h.TouchUp(at + Vector2{0, 6});
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 1e-3);

    h.TouchDown(at);
    h.Step();
    // Past the threshold the drag scrolls the list. The row moves up with it to y 70..150, so the
    // finger at 110 is still over the button on release, and yet no click comes.
    h.TouchMove(at + Vector2{0, 60});
    h.Step();
    h.TouchUp(at + Vector2{0, 60});
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_NEAR(content->anchoredPosition().y, 60, 1e-3);
    (void)scroll;
}

TEST_F(UiTest, WorldObjectsGetPressDragAndReleaseWithTheFingerPositions) {
    auto* map = GameObject::Create("Map");
    // A canvas unit is a hundredth of a world unit here, so the box covers canvas -200..200 and
    // the touches below fall within it, even the one on Button.
    map->AddComponent<BoxCollider2D>()->size = {4, 4};
    auto* trigger = map->AddComponent<EventTrigger>();
    std::vector<std::string> seen;
    for (auto [type, tag] : {std::pair{EventTriggerType::PointerDown, "down"}, std::pair{EventTriggerType::BeginDrag, "begin"},
                             std::pair{EventTriggerType::Drag, "drag"}, std::pair{EventTriggerType::PointerUp, "up"},
                             std::pair{EventTriggerType::PointerClick, "click"}, std::pair{EventTriggerType::EndDrag, "end"}}) {
        std::string t = tag;
        trigger->AddListener(type, [&seen, t](PointerEventData& e) {
            seen.push_back(t + "@" + std::to_string(static_cast<int>(e.position.x)));
        });
    }
    Box("Button", {-150, 0}, {60, 60});  // the interface takes what falls on it
    h.TouchDown(ToScreen({0, 0}));
    h.Step();
    h.TouchMove(ToScreen({50, 0}));
    h.Step();
    h.TouchMove(ToScreen({80, 0}));
    h.Step();
    h.TouchUp(ToScreen({80, 0}));
    h.Step();
    Tap({-150, 0});
    Tap({10, 10});
    // Canvas x 0 is screen x 375, so 50 reads as 425. The first move gives begin and drag
    // together, and a click still follows a drag released on the same object, ahead of end. The
    // tap at -150 would have read 225; it is absent because Button took it.
    EXPECT_EQ(seen, (std::vector<std::string>{"down@375", "begin@425", "drag@425", "drag@455", "up@455", "click@455", "end@455",
                                              "down@385", "up@385", "click@385"}));
}
