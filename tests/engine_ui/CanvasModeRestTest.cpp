// A world-space canvas has nothing to place, so its Update and LateUpdate rest while it is one;
// a canvas switched to a screen mode is placed in the very frame call it would have had anyway.
#include <optional>

#include "engine/core/ExecutionOrder.h"
#include "engine_ui/UiFixture.h"

using namespace engine;

namespace {

// Sets the mode of its canvas in its Update, ahead of every canvas (or, as late, behind them).
struct ModeSwitch : Component {
    Canvas* target = nullptr;
    std::optional<RenderMode> next;
    void Update() override {
        if (next) target->renderMode = *next;
        next.reset();
    }
};
struct LateModeSwitch : ModeSwitch {};

struct Placement {
    Vector3 at, scale;
    Vector2 size;
    bool operator==(const Placement&) const = default;
};
Placement Of(Canvas* c) {
    return {c->transform()->localPosition, c->transform()->localScale, c->GetComponent<RectTransform>()->sizeDelta};
}
// Where a placing from scratch puts it now (the canvas is left placed so).
Placement Fresh(Canvas* c) {
    c->UpdateRootFromScratch();
    return Of(c);
}

class CanvasModeRestTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        ExecutionOrder::Set<ModeSwitch>(-40000);
        ExecutionOrder::Set<LateModeSwitch>(40000);
    }
    void TearDown() override {
        ExecutionOrder::Set<ModeSwitch>(0);
        ExecutionOrder::Set<LateModeSwitch>(0);
        Screen::width = 750;
        Screen::height = 1334;
    }
};

}  // namespace

// Modes set between frames and by calls before and after the canvases' own: each frame the
// canvas is placed for the screen exactly when its mode at its Update or LateUpdate is a screen
// mode, and a world-space one keeps its place however the screen changes.
TEST_F(CanvasModeRestTest, ASwitchedModeIsPlacedInTheFrameItWouldHaveBeen) {
    Canvas* overlay = MakeCanvas("Overlay", RenderMode::ScreenSpaceOverlay, 1);
    auto* early = GameObject::Create("early")->AddComponent<ModeSwitch>();
    auto* late = GameObject::Create("late")->AddComponent<LateModeSwitch>();
    early->target = late->target = overlay;
    h.Step();
    struct Step {
        const char* what;
        std::optional<RenderMode> between, before, after;
        bool placed;  // placed for this frame's screen
    };
    const Step steps[] = {
        {"overlay", {}, {}, {}, true},
        {"to world space", RenderMode::WorldSpace, {}, {}, false},
        {"world space stays", {}, {}, {}, false},
        {"back to overlay ahead of its Update", {}, RenderMode::ScreenSpaceOverlay, {}, true},
        {"to world space ahead of its Update", {}, RenderMode::WorldSpace, {}, false},
        {"back to overlay after its Update (its LateUpdate places)", {}, {}, RenderMode::ScreenSpaceOverlay, true},
        {"to world space after its Update (placed by Update)", {}, {}, RenderMode::WorldSpace, true},
        {"world space again", {}, {}, {}, false},
        {"to camera between frames", RenderMode::ScreenSpaceCamera, {}, {}, true},
    };
    int width = 750;
    for (const Step& s : steps) {
        if (s.between) overlay->renderMode = *s.between;
        early->next = s.before;
        late->next = s.after;
        width += 40;
        Screen::width = width;
        const Placement before = Of(overlay);
        h.Step();
        const Placement after = Of(overlay);
        if (s.placed) {
            EXPECT_EQ(after, Fresh(overlay)) << s.what;
        } else {
            EXPECT_EQ(after, before) << s.what;
        }
    }
}

// A mode copied from another canvas is the value, and the copy rests or works as its own mode
// says.
TEST_F(CanvasModeRestTest, CopiedModesAreValues) {
    Canvas* world = MakeCanvas("World", RenderMode::WorldSpace, 1);
    Canvas* other = MakeCanvas("Other", RenderMode::ScreenSpaceOverlay, 2);
    other->renderMode = world->renderMode;
    EXPECT_EQ(other->renderMode, RenderMode::WorldSpace);
    world->renderMode = RenderMode::ScreenSpaceOverlay;
    EXPECT_EQ(other->renderMode, RenderMode::WorldSpace);
    const RenderMode read = world->renderMode;
    EXPECT_EQ(read, RenderMode::ScreenSpaceOverlay);
    Screen::width = 900;
    const Placement keptByOther = Of(other);
    h.Step();
    EXPECT_EQ(Of(other), keptByOther);
    EXPECT_EQ(Of(world), Fresh(world));
}
