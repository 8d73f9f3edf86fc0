/*
 * Checks the shared widgets by building small scenes in code, filling in the widgets' public
 * fields and reading back scales, sprites, colors, rectangles and camera sizes. Widgets that fit a
 * layout or camera to the screen do their work on activation, so their objects are built inactive,
 * after SetScreen, and then switched on. Other widgets get a Step before they are checked.
 * ScrollBarTest adds a scroll view with a bar, and turns world heights into touches to drag it.
 * The screen size is static state shared by the tests, and TearDown resets it.
 */
#include <cmath>

#include "game_common/FlowTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/tween/Tweens.h"
#include "engine/world/BoxCollider2D.h"
#include "engine/world/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/world/SpriteRenderer.h"
#include "game/common/widgets/BonusBanner.h"
#include "game/common/widgets/BoxCollision2D.h"
#include "game/common/widgets/ButtonAnimation.h"
#include "game/common/widgets/CameraAspectComponents.h"
#include "game/common/widgets/CameraAspectComponents2.h"
#include "game/common/widgets/DeviceCorrect.h"
#include "game/common/widgets/MyScrollBar.h"
#include "game/common/util/RectTransformExtension.h"
#include "game/common/widgets/SizeChanger.h"
#include "game/common/widgets/SpriteOnOffChange.h"
#include "game/common/widgets/TweenSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

class WidgetsTest : public FlowTest {
protected:
    // Screen sizes are static and would otherwise leak into the next test. ScrollBarTest also
    // relies on the 1334 height when it converts world heights to pixels.
    void TearDown() override {
        engine::Screen::width = 750;
        engine::Screen::height = 1334;
    }
    static void SetScreen(int w, int h) {
        engine::Screen::width = w;
        engine::Screen::height = h;
    }
};

TEST_F(WidgetsTest, APressShrinksTheButtonOnceAndReleaseRestoresIt) {
    auto* go = engine::GameObject::Create("Card");
    go->transform()->localScale = {2, 3, 1};
    auto* anim = go->AddComponent<ButtonAnimation>();
    anim->animButton = go;
    anim->PushButton();  // sets up from the present scale
    // A second press without a release must not shrink again: 2 becomes 1.9 and stays there,
    // instead of going on to 1.805. It must not take the shrunken scale as the one to restore
    // either.
    anim->PushButton();
    EXPECT_EQ(go->transform()->localScale, Vector3(2 * 0.95f, 3 * 0.95f, 0.95f));
    anim->OutButton();
    EXPECT_EQ(go->transform()->localScale, Vector3(2, 3, 1));
}

TEST_F(WidgetsTest, ASwitchSetsItsPictureOnlyOnAChange) {
    auto* image = engine::GameObject::Create("Switch")->AddComponent<engine::Image>();
    auto* sw = image->gameObject()->AddComponent<SpriteOnOffChange>();
    sw->currentImage = image;
    sw->OnPic = engine::Sprite::Create("on", {10, 10});
    sw->OffPic = engine::Sprite::Create("off", {10, 10});
    // A picture the switch does not know. Putting it on the image by hand shows whether a later
    // call wrote to the image or left it alone.
    auto other = engine::Sprite::Create("other", {10, 10});

    sw->ChangeToOn();
    EXPECT_EQ(image->sprite, sw->OnPic);
    image->sprite = other;
    // The switch is already on, so this must leave the foreign picture in place.
    sw->ChangeToFlg(true);
    EXPECT_EQ(image->sprite, other);
    sw->ChangeToFlg(false);
    EXPECT_EQ(image->sprite, sw->OffPic);
    EXPECT_EQ(sw->currentStat, SpriteOnOffChange::Stat::off);

    // The state belongs to the component, not to the image, so this second switch on the same
    // object knows nothing of the first one being off.
    auto* fresh = image->gameObject()->AddComponent<SpriteOnOffChange>();
    fresh->currentImage = image;
    fresh->OffPic = sw->OffPic;
    image->sprite = other;
    fresh->ChangeToOff();  // a new switch always sets its picture
    EXPECT_EQ(image->sprite, sw->OffPic);
}

TEST_F(WidgetsTest, AlphaTweensStartFromTheGivenAlphaAfterTheirDelay) {
    auto* sprite = engine::GameObject::Create("S")->AddComponent<engine::SpriteRenderer>();
    auto* image = engine::GameObject::Create("I")->AddComponent<engine::Image>();
    auto* text = engine::GameObject::Create("T")->AddComponent<engine::Text>();
    sprite->color = image->color = text->color = engine::Color(0.2f, 0.4f, 0.6f, 0.8f);

    // After the target come the end alpha, duration, ease, delay and start alpha. The sprite
    // starts from 0 at once, the image waits 0.5 with its alpha untouched, and the NaN start makes
    // the text begin from its present 0.8.
    TweenSupport::TweenAlphaChange(sprite, 1, 0.5f, engine::Ease::Linear, 0, 0);
    TweenSupport::TweenAlphaChange(image, 0, 0.5f, engine::Ease::Linear, 0.5f);
    TweenSupport::TweenAlphaChange(text, 0, 0.5f, engine::Ease::Linear, 0, std::nanf(""));
    EXPECT_EQ(sprite->color, engine::Color(0.2f, 0.4f, 0.6f, 0));  // jumps at once
    EXPECT_EQ(image->color.a, 0.8f);
    EXPECT_FALSE(engine::Tweens::IsTweening(sprite));  // no target to be found by

    // Eight steps reach about the middle of the 0.5 long tweens: the sprite is near 0.5 and the
    // text near half of 0.8. The 23 further steps carry the image through its delay and its whole
    // fade, 0.5 + 0.5.
    h.Step(8);
    EXPECT_NEAR(sprite->color.a, 0.5f, 0.04f);
    EXPECT_EQ(image->color.a, 0.8f);  // still waiting out its delay
    EXPECT_NEAR(text->color.a, 0.4f, 0.03f);
    h.Step(23);
    EXPECT_NEAR(sprite->color.a, 1, 1e-6f);
    EXPECT_NEAR(image->color.a, 0, 1e-6f);
    // Only the alpha may change; the other channels keep their values.
    EXPECT_EQ(image->color.r, 0.2f);
}

TEST_F(WidgetsTest, BoxHitTestIsStrictAndScaled) {
    auto* go = engine::GameObject::Create("Pin");
    go->transform()->SetPosition({1, 2, 0});
    auto* collider = go->AddComponent<engine::BoxCollider2D>();
    collider->size = {0.5f, 0.25f};
    auto* box = go->AddComponent<BoxCollision2D>();
    box->collider = collider;
    h.Step();
    EXPECT_EQ(box->size, Vector2(0.5f, 0.25f));

    struct Case {
        Vector2 point, scale;
        bool inside;
    };
    // The box size acts as the reach on each side of the center, not as the full width. With the
    // center at x = 1 and size 0.5, 1.49 is inside and 1.5, exactly on the edge, is outside. Scale
    // multiplies the reach: at 2 it is 1, so 1.9 is inside, while at 0.5 it is 0.25, so 1.3 is
    // outside.
    const Case cases[] = {
        {{1, 2}, {1, 1}, true},         {{1.49f, 2}, {1, 1}, true},     {{1.5f, 2}, {1, 1}, false},
        {{1, 2.25f}, {1, 1}, false},    {{0.5f, 2}, {1, 1}, false},     {{1.9f, 2}, {2, 2}, true},
        {{1.3f, 2}, {0.5f, 0.5f}, false}, {{1, 1.76f}, {1, 1}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(box->isCheckToPoint(c.point, c.scale), c.inside) << c.point.x << "," << c.point.y;
    // From (1, 2) to (4, 6) the offsets are 3 and 4, hence 5.
    EXPECT_FLOAT_EQ(box->GetDistance({4, 6}), 5);
}

TEST_F(WidgetsTest, TallScreensStretchLayoutsByTheirMode) {
    struct Case {
        int w, h;
        DeviceCorrect::Mode mode;
        float grow;  // height added, and distance moved down
    };
    // Extra height of a 1080 x 2400 screen over the 750 x 1334 design at equal width: 2.2222 /
    // 1.7787 * 1334 is about 1666.7, which leaves about 332.7. The scroll mode uses half of it,
    // about 166.3, and the story mode a quarter, about 83.2. Screens no taller in shape than the
    // design add nothing.
    const float tall = (2400.0f / 1080) / (1334.0f / 750) * 1334 - 1334;
    const Case cases[] = {
        {1080, 2400, DeviceCorrect::Mode::ScrollLongerAndDown, tall * 0.5f},
        {1080, 2400, DeviceCorrect::Mode::StoryScrollLongerAndDown, tall * 0.25f},
        {1080, 2400, DeviceCorrect::Mode::None, 0},
        {1536, 2048, DeviceCorrect::Mode::ScrollLongerAndDown, 0},
        {750, 1334, DeviceCorrect::Mode::ScrollLongerAndDown, 0},
    };
    EXPECT_NEAR(tall * 0.5f, 166, 1);
    for (const auto& c : cases) {
        SetScreen(c.w, c.h);
        auto* go = engine::GameObject::Create("Layout");
        // Kept inactive until every field is set, because the correction is expected as soon as
        // the object is activated, with no step in between.
        go->SetActive(false);
        auto* rect = engine::RectTransform::Ensure(go);
        auto* down = engine::GameObject::Create("Down");
        down->transform()->localPosition = {0, 10, 0};
        auto* longer = engine::RectTransform::Ensure(engine::GameObject::Create("Longer"));
        // A header pinned to the top edge of the stretched rectangle stays on that edge.
        auto* header = engine::RectTransform::Ensure(engine::GameObject::Create("Header", go->transform()));
        header->SetAnchors({0.5f, 1}, {0.5f, 1});
        header->SetAnchoredPosition({0, -20});
        auto* fit = go->AddComponent<DeviceCorrect>();
        fit->rectTrans = rect;
        fit->downObjs = {down};
        fit->longerObjs = {longer};
        fit->currentCorrectMode = c.mode;
        go->SetActive(true);
        EXPECT_NEAR(rect->sizeDelta.y, 100 + c.grow, 1e-3f);
        EXPECT_NEAR(longer->sizeDelta.y, 100 + c.grow, 1e-3f);
        EXPECT_NEAR(down->transform()->localPosition.y, 10 - c.grow, 1e-3f);
        EXPECT_NEAR(header->anchoredPosition().y, -20, 1e-3f);
        // The parent's top edge lies half its height above its center, at 50 + grow / 2, and the
        // header hangs 20 below that. With a growth of 166.3 that is about 113.2, although its
        // anchored position is still -20.
        EXPECT_NEAR(header->transform()->localPosition.y, 50 + c.grow / 2 - 20, 1e-3f);
    }

    SetScreen(1080, 2400);
    auto* mask = engine::GameObject::Create("Mask");
    mask->SetActive(false);
    mask->transform()->localScale = {1, 2, 1};
    auto* fit = mask->AddComponent<DeviceCorrect>();
    fit->rectTrans = engine::RectTransform::Ensure(mask);
    fit->currentCorrectMode = DeviceCorrect::Mode::SpriteMaskLonger;
    mask->SetActive(true);
    // The mask takes half of the scale gained by stretching its 2 by AspectSa, and moves down by
    // three times that amount. An AspectSa of 1.25 would give 0.25, so a scale of 2.25 and a y of
    // -0.75.
    float extra = (DeviceCorrect::AspectSa() * 2 - 2) * 0.5f;
    EXPECT_NEAR(mask->transform()->localScale.y, 2 + extra, 1e-5f);
    EXPECT_NEAR(mask->transform()->localPosition.y, -3 * extra, 1e-5f);
}

TEST_F(WidgetsTest, CamerasFitTheScreen) {
    // The fitting component finds the camera already on its object and reads the screen size on
    // activation, so SetScreen has to come before each call.
    auto makeCamera = [](auto configure) {
        auto* go = engine::GameObject::Create("Cam");
        go->SetActive(false);
        auto* cam = go->AddComponent<engine::Camera>();
        configure(go);
        go->SetActive(true);
        return cam;
    };
    auto sized = [](engine::GameObject* go) { go->AddComponent<SizeChanger>(); };
    auto boxed = [](engine::GameObject* go) { go->AddComponent<CameraAspectComponents>(); };
    auto sized2 = [](engine::GameObject* go) { go->AddComponent<CameraAspectComponents2>(); };

    SetScreen(750, 1334);
    EXPECT_NEAR(makeCamera(sized)->orthographicSize, 6.67f * 1.0f, 0.01f);
    SetScreen(1080, 2400);
    // A taller screen enlarges the view in proportion, here 6.67 * 1.249, about 8.33. The squarer
    // 1536 x 2048 screen below keeps 6.67 instead of shrinking it.
    EXPECT_NEAR(makeCamera(sized)->orthographicSize, 6.67f * (2400.0f / 1080) / (1334.0f / 750), 0.01f);
    SetScreen(1536, 2048);
    EXPECT_NEAR(makeCamera(sized)->orthographicSize, 6.67f, 0.01f);

    // 9:16 letterboxes the 640 x 1136 design above and below, by less than one hundredth.
    SetScreen(1080, 1920);
    auto* cam = makeCamera(boxed);
    EXPECT_EQ(cam->rect, engine::Rect(0, 0, 1, 1));
    EXPECT_EQ(cam->GetComponent<CameraAspectComponents>(), nullptr);  // removes itself
    SetScreen(1080, 2400);
    cam = makeCamera(boxed);
    // The design scaled to a width of 1080 is 1917 high, and 1917 / 2400 = 0.799 is rounded to
    // hundredths as 0.8, with a bar of 0.1 below.
    EXPECT_FLOAT_EQ(cam->rect.y, 0.1f);
    EXPECT_FLOAT_EQ(cam->rect.height, 0.8f);
    SetScreen(1536, 2048);
    cam = makeCamera(boxed);
    // Here the design is scaled to the height and fills 0.751 of the width. The margin is rounded
    // by itself, 0.124 to 0.12, so it is not half of what the rounded width leaves, 0.125.
    EXPECT_FLOAT_EQ(cam->rect.x, 0.12f);
    EXPECT_FLOAT_EQ(cam->rect.width, 0.75f);

    SetScreen(1080, 1920);
    EXPECT_EQ(makeCamera(sized2)->orthographicSize, 5);
    SetScreen(1080, 2400);
    cam = makeCamera(sized2);
    // About 711.1, the half height at which exactly 640 units span the width of the screen.
    EXPECT_NEAR(cam->orthographicSize, 2400.0f / 1080 * 640 * 0.5f, 1e-3f);
    EXPECT_EQ(cam->backgroundColor, engine::Color(0, 0, 0, 0.1f));
}

class ScrollBarTest : public WidgetsTest {
protected:
    // Builds a 100 high view over 300 high content and a bar whose two marks stand at the given
    // world heights. The camera must carry the MainCamera tag and the size 6.67, which DragTo
    // counts on. The bar's fields are set before the step, since it has taken over the marks by
    // the time Build returns.
    void Build(float minY, float maxY) {
        auto* camObject = engine::GameObject::Create("Main Camera");
        camObject->tag = "MainCamera";
        camObject->AddComponent<engine::Camera>()->orthographicSize = 6.67f;
        auto* view = engine::GameObject::Create("View");
        engine::RectTransform::Ensure(view)->sizeDelta = {100, 100};
        auto* content = engine::GameObject::Create("Content", view->transform());
        engine::RectTransform::Ensure(content)->sizeDelta = {100, 300};
        scroll = view->AddComponent<engine::ScrollRect>();
        scroll->SetContent(content->GetComponent<engine::RectTransform>());
        auto* lo = engine::GameObject::Create("Min")->AddComponent<engine::Image>();
        auto* hi = engine::GameObject::Create("Max")->AddComponent<engine::Image>();
        lo->transform()->SetPosition({3, minY, 0});
        hi->transform()->SetPosition({3, maxY, 0});
        bar = engine::GameObject::Create("Bar")->AddComponent<MyScrollBar>();
        bar->currentRect = scroll;
        bar->minMeter = lo;
        bar->maxMeter = hi;
        h.Step();
    }
    // Touches the bar at a world height.
    void DragTo(float worldY) {
        // The camera shows heights from -6.67 to 6.67 over 1334 pixels, 100 pixels to a unit, so
        // world height 1 is pixel 767. The step makes the touch current before the bar reads it.
        h.TouchDown({375, (worldY + 6.67f) / 13.34f * 1334});
        h.Step();
        bar->OnScrollSwipe();
    }
    // Build does not assign the handle; it can be read only once Build has run its step.
    float HandleY() const { return bar->hundle->transform()->position().y; }

    engine::ScrollRect* scroll = nullptr;
    MyScrollBar* bar = nullptr;
};

TEST_F(ScrollBarTest, TheHandleFollowsTheViewAndADragScrollsIt) {
    Build(-2, 2);
    EXPECT_EQ(bar->minMeter, nullptr);  // the lower mark is gone
    // World distance for one percent of scrolling: (2 - -2) / 100 = 0.04.
    EXPECT_NEAR(bar->onePerDis, 0.04f, 1e-6f);
    scroll->SetVerticalNormalizedPosition(0.5f);
    // Moves the handle from the view's position: halfway between -2 and 2 is 0.
    bar->ScrollMoved();
    EXPECT_NEAR(HandleY(), 0, 1e-4f);

    // The other direction, from handle to view: (1 + 2) / 4 = 0.75.
    DragTo(1);
    EXPECT_NEAR(HandleY(), 1, 0.02f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.75f, 0.01f);
    // Beyond the upper mark the handle stops at 2 and the view at its end, 1.
    DragTo(5);
    EXPECT_NEAR(HandleY(), 2, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1, 1e-4f);
}

// With both marks at height 1 the track has no length, and dividing by it would give NaN or
// infinity. The handle stays at 1 and the view must keep the 0.3 it had.
TEST_F(ScrollBarTest, MarksAtOneHeightLeaveTheViewWhereItIs) {
    Build(1, 1);
    scroll->SetVerticalNormalizedPosition(0.3f);
    DragTo(-3);
    EXPECT_EQ(HandleY(), 1);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.3f, 1e-4f);
    EXPECT_FALSE(std::isnan(scroll->verticalNormalizedPosition()));
}

TEST_F(WidgetsTest, ScreenRectOfAnOverlayRectangleIsItsPixels) {
    auto* canvasObject = engine::GameObject::Create("Canvas");
    canvasObject->AddComponent<engine::Canvas>();
    auto* child = engine::GameObject::Create("Shot", canvasObject->transform());
    auto* rect = engine::RectTransform::Ensure(child);
    rect->sizeDelta = {200, 100};
    h.Step();
    // Corner 0 is the lower left and corner 2 the upper right, so their differences give the width
    // and height.
    auto corners = rect->GetWorldCorners();
    engine::Rect r = RectTransformExtension::GetScreenRect(rect);
    EXPECT_FLOAT_EQ(r.x, corners[0].x);
    EXPECT_FLOAT_EQ(r.y, corners[0].y);
    EXPECT_FLOAT_EQ(r.width, corners[2].x - corners[0].x);
    EXPECT_FLOAT_EQ(r.height, corners[2].y - corners[0].y);
    // Keeps the comparisons above from passing on an empty rectangle.
    EXPECT_GT(r.width, 0);
}

TEST_F(WidgetsTest, TheBonusBannerStartsHiddenAndShowsOneOfItsPictures) {
    auto* image = engine::GameObject::Create("Banner")->AddComponent<engine::Image>();
    auto* banner = image->gameObject()->AddComponent<BonusBanner>();
    banner->baseBanner = image;
    banner->banner1 = engine::Sprite::Create("b1", {1, 1});
    banner->banner2 = engine::Sprite::Create("b2", {1, 1});
    banner->banner3 = engine::Sprite::Create("b3", {1, 1});
    banner->banner4 = engine::Sprite::Create("b4", {1, 1});
    // Hiding is done by the banner itself during this step, by disabling the Image and not the
    // whole object.
    h.Step();
    EXPECT_FALSE(image->enabled());
    banner->BonusOn();
    EXPECT_TRUE(image->enabled());
    // Which of the pictures comes up is left open, so each is accepted. All four are set
    // beforehand, so an image without a sprite cannot match an unset field.
    EXPECT_TRUE(image->sprite == banner->banner1 || image->sprite == banner->banner2 ||
                image->sprite == banner->banner3 || image->sprite == banner->banner4);
}

}  // namespace
