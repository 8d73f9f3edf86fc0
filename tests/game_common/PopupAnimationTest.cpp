/*
 * Drives a PopupAnimation through opening, closing and forced closing, and checks both its state
 * and the look of the parts it animates. The fixture builds the popup's objects and hands them to
 * the component; the tests then start an animation, advance frames with h.Step() and compare
 * scale, alpha and activity. A finished close deactivates the popup object, so a test switches it
 * on again before the next opening. Much of the care goes into overlaps, where a close starts
 * while the opening's tweens still run and their late end must not change the state.
 */
#include "game_common/FlowTest.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/common/widgets/PopupAnimation.h"

namespace {

using Stat = PopupAnimation::PopStat;
using engine::Color;

// A popup of scale 2 with a half-transparent image, a text, a sprite and a dimmer at 0.8.
class PopupAnimationTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        pop = engine::GameObject::Create("Pop");
        // A scale other than 1 tells a return to the authored size apart from a plain growth to 1;
        // the alpha of 0.5 does the same for fading.
        pop->transform()->localScale = {2, 2, 1};
        image = engine::GameObject::Create("Image", pop->transform())->AddComponent<engine::Image>();
        image->color = Color(1, 0, 0, 0.5f);
        text = engine::GameObject::Create("Text", pop->transform())->AddComponent<engine::Text>();
        sprite = engine::GameObject::Create("Sprite", pop->transform())->AddComponent<engine::SpriteRenderer>();
        // The dimmer is no child of the popup and starts inactive, so the opening itself has to
        // activate it.
        auto* dimmerObject = engine::GameObject::Create("Dimmer");
        dimmer = dimmerObject->AddComponent<engine::Image>();
        dimmer->color = Color(0, 0, 0, 0.8f);
        dimmerObject->SetActive(false);
        // The component sits on its own object outside the popup, so deactivating the popup at the
        // end of a close does not switch the animation off with it.
        anim = engine::GameObject::Create("PopAnim")->AddComponent<PopupAnimation>();
        anim->animationPop = pop;
        anim->images = {image};
        anim->texts = {text};
        anim->spRenders = {sprite};
        anim->blackBackGround = dimmer;
    }
    float Scale() const { return pop->transform()->localScale.x; }

    engine::GameObject* pop = nullptr;
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::Image* dimmer = nullptr;
    PopupAnimation* anim = nullptr;
};

TEST_F(PopupAnimationTest, OpensToItsAuthoredLookAndClosesHidden) {
    anim->openAnimTime = 3;  // the first opening sets up with the standard times
    anim->OpenPopAnimation();
    EXPECT_EQ(anim->openAnimTime, 0.25f);
    EXPECT_TRUE(dimmer->gameObject()->activeSelf());
    EXPECT_EQ(anim->currentStat, Stat::Opening);
    // No frame has passed yet: opening at once sets the scale and the alpha to 0 and leaves the
    // red of the image alone.
    EXPECT_EQ(Scale(), 0);
    EXPECT_EQ(image->color, Color(1, 0, 0, 0));
    EXPECT_TRUE(dimmer->enabled());

    // The counts fit frames of 1/30 s: four make 0.133 s, past the dimmer's 0.125 s, and eight
    // make 0.267 s, past the full 0.25 s.
    h.Step(4);
    EXPECT_NEAR(dimmer->color.a, 0.8f, 1e-5f);  // in half the time
    EXPECT_GT(Scale(), 0);
    EXPECT_TRUE(anim->isNonActive() == false && !anim->OpenComp());
    h.Step(4);
    EXPECT_TRUE(anim->OpenComp());
    EXPECT_FLOAT_EQ(Scale(), 2);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(text->color.a, 1, 1e-5f);
    EXPECT_NEAR(sprite->color.a, 1, 1e-5f);

    anim->OpenPopAnimation();  // already open: nothing
    EXPECT_FLOAT_EQ(Scale(), 2);

    anim->ClosePopAnimation();
    EXPECT_TRUE(anim->isClosing());
    anim->OpenPopAnimation();  // refused while closing
    EXPECT_TRUE(anim->isClosing());
    h.Step(7);
    EXPECT_TRUE(anim->isNonActive());
    // After the close has ended the state is the non-active one, so CloseComp() is false although
    // the popup is closed.
    EXPECT_FALSE(anim->CloseComp());
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_FALSE(dimmer->enabled());
    EXPECT_NEAR(image->color.a, 0, 1e-5f);

    // Opened again, the part fades in to its authored 0.5 once more.
    pop->SetActive(true);
    // The image's alpha is 0 after the close, so the 0.5 it fades to has to come from a remembered
    // value, not from its present colour.
    anim->OpenPopAnimation();
    h.Step(9);
    EXPECT_TRUE(anim->OpenComp());
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
}

TEST_F(PopupAnimationTest, AQuickCloseDuringTheOpeningLeavesItClosedAndReopenable) {
    // An opening of 0.25 s with a close of 0.05 s lets a close begun after two frames finish
    // before the opening would have.
    anim->Init(0.25f, 0.05f);
    anim->OpenPopAnimation();
    h.Step(2);
    anim->ClosePopAnimation();
    h.Step(3);
    EXPECT_TRUE(anim->isNonActive());
    EXPECT_FALSE(pop->activeSelf());
    h.Step(10);  // the opening's own end comes later
    EXPECT_TRUE(anim->isNonActive());
    EXPECT_FALSE(anim->OpenComp());

    pop->SetActive(true);
    anim->OpenPopAnimation();
    // The state left by the overlap must accept a new opening; one stuck in closing would refuse
    // it.
    EXPECT_EQ(anim->currentStat, Stat::Opening);
    h.Step(9);
    EXPECT_TRUE(anim->OpenComp());
    EXPECT_FLOAT_EQ(Scale(), 2);
}

TEST_F(PopupAnimationTest, ASlowCloseDuringTheOpeningEndsClosed) {
    // With the standard times the opening can reach its end while the close still runs, and that
    // end must not turn the closing popup into an open one.
    anim->OpenPopAnimation();
    h.Step(2);
    anim->ClosePopAnimation();
    h.Step(20);
    EXPECT_TRUE(anim->isNonActive());
    EXPECT_FALSE(pop->activeSelf());
}

TEST_F(PopupAnimationTest, ZeroTimesOpenAndCloseOnTheNextUpdate) {
    anim->Init(0, 0);
    anim->OpenPopAnimation();
    // Even with zero times the end state is checked after one frame, with the full authored scale
    // and alpha reached in that single update.
    h.Step();
    EXPECT_TRUE(anim->OpenComp());
    EXPECT_FLOAT_EQ(Scale(), 2);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-6f);
    anim->ClosePopAnimation();
    h.Step();
    EXPECT_TRUE(anim->isNonActive());
    EXPECT_FALSE(pop->activeSelf());
}

TEST_F(PopupAnimationTest, ForcedClosesAndColourResets) {
    anim->OpenPopAnimation();
    h.Step(9);
    anim->ForcedClosePop();
    // No frame is stepped between the forced close and these checks, so it has to take effect
    // within the call.
    EXPECT_TRUE(anim->isNonActive());
    EXPECT_FALSE(pop->activeSelf());
    EXPECT_FALSE(dimmer->enabled());

    // Skipping kills the tweens others run on the parts; the popup's own ones run on.
    pop->SetActive(true);
    anim->OpenPopAnimation();
    // At 5 s this tween could not have ended by itself, so its being inactive right after the call
    // means it was killed.
    auto foreign = engine::Tweens::ColorTo(image, Color(0, 0, 1, 1), 5);
    anim->ForcedClosePopAndTweenSkip();
    EXPECT_FALSE(foreign.IsActive());
    h.Step(9);
    EXPECT_TRUE(anim->OpenComp());

    // A recoloured image keeps its new colour and its authored alpha on the next opening.
    image->color = Color(0, 1, 0, 1);
    // The colour is taken over while the popup is open, before the close fades the alpha. Green
    // with alpha 1 goes in, and green with alpha 0.5 comes out of the next opening.
    anim->ImageColorReset();
    anim->ClosePopAnimation();
    h.Step(7);
    pop->SetActive(true);
    anim->OpenPopAnimation();
    h.Step(9);
    EXPECT_EQ(image->color.g, 1);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-5f);
}

}  // namespace
