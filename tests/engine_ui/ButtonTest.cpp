/*
 * Plays touches against buttons and checks the click count, the tint and the selection state they
 * leave. Each test hands MakeButton a local counter, so an expected count is the running total of
 * all taps so far in that test. Raw touches go through ToScreen and are followed by a frame step
 * before anything is checked.
 */
#include "engine_ui/UiFixture.h"
#include "engine/ui/CanvasGroup.h"

using namespace engine;

TEST_F(UiTest, ATapOnAButtonClicksItOnceAndOnlyWhereItWasPressed) {
    int clicks = 0;
    auto* b = MakeButton("Start", {0, 0}, {200, 80}, &clicks);
    Tap({10, 10});
    EXPECT_EQ(clicks, 1);

    // Pressed and released elsewhere: no click, and the press look goes when the finger leaves.
    h.TouchDown(ToScreen({0, 0}));
    h.Step();
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.pressedColor);
    // The button is 80 high, so a point at y 300 is well outside it.
    h.TouchMove(ToScreen({0, 300}));
    h.Step();
    EXPECT_FALSE(b->isPressed());
    h.TouchUp(ToScreen({0, 300}));
    h.Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.normalColor);

    // Pressed elsewhere and released on it: no click either.
    h.TouchDown(ToScreen({0, 300}));
    h.Step();
    h.TouchUp(ToScreen({0, 0}));
    h.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, ButtonsThatAreNotInteractableShowTheDisabledColourAndIgnoreTaps) {
    int clicks = 0;
    auto* b = MakeButton("Buy", {0, 0}, {200, 80}, &clicks);
    b->SetInteractable(false);
    h.Step();
    EXPECT_EQ(b->targetGraphic()->tint(), b->colors.disabledColor);
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);

    // Switched back on first, so that only the group can be what blocks the next tap.
    b->SetInteractable(true);
    auto* group = b->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;  // an opacity group switches its controls off too
    Tap({0, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(b->currentSelectionState(), SelectionState::Disabled);
    group->interactable = true;
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(b->GetComponent<Image>()->color, Color::white());  // the tint never changes the colour
}

TEST_F(UiTest, PressesReachTheButtonFromItsChildrenButNotThroughAPlainImage) {
    int clicks = 0;
    auto* b = MakeButton("Card", {0, 0}, {200, 200}, &clicks);
    // The icon covers the tapped point, so this click has to come by way of a child.
    Box("Icon", b->gameObject(), {0, 0}, {50, 50});
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    Box("Guard", {0, 0}, {750, 1334});  // a full-screen image over everything
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, AClickHandlerMayDestroyOrHideItsOwnButton) {
    int clicks = 0;
    auto* a = MakeButton("Close", {0, 0}, {100, 100}, &clicks);
    a->onClick.Add([a] { Object::Destroy(a->gameObject()); });
    auto* b = MakeButton("Hide", {0, 300}, {100, 100}, &clicks);
    b->onClick.Add([b] { b->gameObject()->SetActive(false); });
    Tap({0, 0});
    Tap({0, 300});
    // The button is hidden by now: Close gave one click and Hide one, and this third tap must
    // leave the total at 2.
    Tap({0, 300});
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(GameObject::Find("Close"), nullptr);
}
