/*
 * Drives a real SDL window through synthetic events and checks what reaches the engine. Events are
 * pushed onto SDL's queue, PumpEvents hands them to the engine, and a harness step lets input and
 * components see them. The single test goes through coordinate mapping, touch phases, a trip to
 * the background and quitting, in that order on one window. Opening the window also installs the
 * renderer, and destroying it takes the renderer away.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/TestHarness.h"

using namespace engine;

namespace {
// Appends to a list owned by the test, so `log` must be set before the first pause or focus
// message arrives.
struct AppRecorder : Component {
    std::vector<std::string>* log = nullptr;
    void OnApplicationPause(bool p) override { log->push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { log->push_back(f ? "focus" : "blur"); }
};

// Any type other than motion is filled in as a left button event. SDL copies the event into its
// queue, so the local may go out of scope.
void Push(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.windowID = 1;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}
void PushWindow(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
}
}  // namespace

// SDL's dummy video driver: a real window and event queue without a display.
TEST(RenderWindow, TheMouseIsTouchZeroFocusLossPausesAndClosingQuits) {
    TestHarness h;
    // Has to come before Open, because SDL reads the variable when its video part starts. The last
    // argument replaces a value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto window = SdlWindow::Open({});
    if (!window) GTEST_SKIP() << "no video driver";
    ASSERT_NE(dynamic_cast<SdlRenderer*>(RenderSystem::renderer()), nullptr);
    std::vector<std::string> log;
    GameObject::Create("App")->AddComponent<AppRecorder>()->log = &log;
    std::vector<bool> background;
    window->onBackgroundChanged = [&background](bool b) { background.push_back(b); };

    // Going to window pixels and back may lose a little, since the pixel is cut to an integer,
    // hence the tolerance of 3 frame units.
    Rect frame = window->FrameToWindow({0, 0, 750, 1334});
    int cx = static_cast<int>(frame.x + frame.width / 2), cy = static_cast<int>(frame.y + frame.height / 2);
    Vector2 centre = window->WindowToFrame(cx, cy);
    EXPECT_NEAR(centre.x, 375, 3);
    EXPECT_NEAR(centre.y, 667, 3);
    Vector2 top = window->WindowToFrame(cx, static_cast<int>(frame.y));
    EXPECT_NEAR(top.y, 1334, 3);  // the window's top is the frame's top (screen y up)

    Push(SDL_MOUSEBUTTONDOWN, cx, cy);
    window->PumpEvents();
    h.Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    // Motion and release are pumped together, yet the touch shows Moved in one frame and Ended in
    // the next, so neither phase is lost.
    Push(SDL_MOUSEMOTION, cx + 10, cy);
    Push(SDL_MOUSEBUTTONUP, cx + 10, cy);
    window->PumpEvents();
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    h.Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);

    PushWindow(SDL_WINDOWEVENT_MINIMIZED);
    PushWindow(SDL_WINDOWEVENT_FOCUS_LOST);  // one trip to the background
    window->PumpEvents();
    h.Step();
    EXPECT_TRUE(window->inBackground());
    PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents();
    h.Step();
    // Two events that both mean leaving give one pause and one blur. On return the order is
    // mirrored: focus comes before resume.
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "blur", "focus", "resume"}));
    EXPECT_EQ(background, (std::vector<bool>{true, false}));

    RenderSystem::DrawFrame();
    window->Present();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    window->PumpEvents();
    EXPECT_TRUE(Application::QuitRequested());
    window.reset();
    EXPECT_EQ(RenderSystem::renderer(), nullptr);
}
