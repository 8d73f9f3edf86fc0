/*
 * Opens the desktop window, installs an SDL renderer for it in RenderSystem and feeds SDL's events
 * to the engine. PumpEvents drains the event queue and passes mouse positions through
 * WindowToFrame, because input is fed in frame coordinates with the origin at the bottom left;
 * SetTextInput converts the other way through FrameToWindow. Teardown has a fixed order: renderer,
 * window, SDL subsystems, then the shared libraries.
 */
#include "engine/render/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderer.h"

namespace engine {
namespace {

// Letters and digits map by offset, so the KeyCode values from A and from Alpha0 must stay
// consecutive: SDLK_c is SDLK_a + 2 and becomes A + 2. A key not listed gives None, which
// PumpEvents drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_ESCAPE: return KeyCode::Escape;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Return;
        case SDLK_BACKSPACE: return KeyCode::Backspace;
        case SDLK_TAB: return KeyCode::Tab;
        case SDLK_LEFT: return KeyCode::LeftArrow;
        case SDLK_RIGHT: return KeyCode::RightArrow;
        case SDLK_UP: return KeyCode::UpArrow;
        case SDLK_DOWN: return KeyCode::DownArrow;
        case SDLK_F1: return KeyCode::F1;
        case SDLK_F2: return KeyCode::F2;
        case SDLK_F3: return KeyCode::F3;
        case SDLK_F4: return KeyCode::F4;
        default: return KeyCode::None;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const Options& options) {
    auto libs = SdlLibraries::Acquire();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("Window: no display (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Made only after the subsystems have started, so a later failure runs the destructor, whose
    // SDL_QuitSubSystem pairs with that start.
    auto w = std::unique_ptr<SdlWindow>(new SdlWindow());
    w->libs_ = std::move(libs);
    w->options_ = options;
    // A portrait window that fits the desktop.
    int height = 900;
    SDL_Rect usable;
    // 900 stays if the bounds cannot be read or are tiny. With 1040 usable and a 750x1334 frame,
    // the height is 936 and the width 936 * 750 / 1334 = 526.
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) height = std::min(options.frameHeight, usable.h * 9 / 10);
    int width = height * options.frameWidth / std::max(1, options.frameHeight);
    w->window_.reset(SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!w->window_) {
        Log::Error(std::string("Window: cannot open (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(w->window_.get(), 150, 150 * options.frameHeight / std::max(1, options.frameWidth));
    auto renderer = SdlRenderer::CreateForWindow(w->window_.get(), options.frameWidth, options.frameHeight);
    if (!renderer) return nullptr;
    RenderSystem::SetRenderer(std::move(renderer));
    // SDL2 can start with text input already on; it is kept off until SetTextInput asks for it.
    SDL_StopTextInput();
    return w;
}

SdlWindow::~SdlWindow() {
    // The renderer belongs to the window; it goes first.
    if (dynamic_cast<SdlRenderer*>(RenderSystem::renderer())) RenderSystem::SetRenderer(nullptr);
    // Reset by hand because members are destroyed after this body, when the video subsystem has
    // already quit. libs_ goes later still.
    window_.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::SetTextInput(bool active, const Rect& frameRect) {
    if (active) {
        Rect r = FrameToWindow(frameRect);
        SDL_Rect sr{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
        SDL_SetTextInputRect(&sr);
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Removes the letterbox offset, scales to frame pixels and flips y. If a 750x1334 frame fills a
// 375x667 window, (100, 100) is (200, 200) from the top, so the result is (200, 1134). Points on
// the black bars are not clamped and land outside the frame.
Vector2 SdlWindow::WindowToFrame(int x, int y) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    Rect lb = SdlRenderer::Letterbox(ww, wh, options_.frameWidth, options_.frameHeight);
    if (lb.width <= 0 || lb.height <= 0) return {0, 0};
    float fx = (x - lb.x) * options_.frameWidth / lb.width;
    float fy = (y - lb.y) * options_.frameHeight / lb.height;
    return {fx, options_.frameHeight - fy};
}

// One scale serves both axes because the letterbox keeps the frame's shape. The top edge, yMax,
// becomes the window's y: at scale 0.5 with no offset, a 300x50 rectangle at (100, 200) in a
// 1334-high frame lands at (50, 542).
Rect SdlWindow::FrameToWindow(const Rect& fr) const {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.get(), &ww, &wh);
    Rect lb = SdlRenderer::Letterbox(ww, wh, options_.frameWidth, options_.frameHeight);
    float s = lb.width / std::max(1, options_.frameWidth);
    return {lb.x + fr.x * s, lb.y + (options_.frameHeight - fr.yMax()) * s, fr.width * s, fr.height * s};
}

void SdlWindow::SetBackground(bool background) {
    // Minimising can bring both a focus-lost and a minimised event; only a real change is
    // reported.
    if (background == background_) return;
    background_ = background;
    if (background) Engine::ReportBackground();
    else Engine::ReportForeground();
    if (onBackgroundChanged) onBackgroundChanged(background);
}

void SdlWindow::PumpEvents(int waitMs) {
    SDL_Event e;
    bool got = waitMs > 0 ? SDL_WaitEventTimeout(&e, waitMs) != 0 : SDL_PollEvent(&e) != 0;
    while (got) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                // A restored window returns to the foreground here only if it already has input
                // focus; otherwise the focus-gained event does it.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST || e.window.event == SDL_WINDOWEVENT_MINIMIZED) SetBackground(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) SetBackground(false);
                else if (e.window.event == SDL_WINDOWEVENT_RESTORED && (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_INPUT_FOCUS))
                    SetBackground(false);
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    mouseDown_ = true;
                    // Capture keeps motion and the release coming when a drag leaves the window;
                    // without it touch 0 could stay down.
                    SDL_CaptureMouse(SDL_TRUE);
                    Input::FeedTouchDown(0, WindowToFrame(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (mouseDown_) Input::FeedTouchMove(0, WindowToFrame(e.motion.x, e.motion.y));
                else Input::FeedMouseHover(WindowToFrame(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                    mouseDown_ = false;
                    SDL_CaptureMouse(SDL_FALSE);
                    Input::FeedTouchUp(0, WindowToFrame(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEWHEEL: {
                // SDL negates the values of a flipped wheel, so they are turned back here.
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                Input::FeedScroll({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so holding a key feeds a single press.
                if (!e.key.repeat) {
                    KeyCode k = MapKey(e.key.keysym.sym);
                    if (k != KeyCode::None) Input::FeedKey(k, e.type == SDL_KEYDOWN);
                }
                break;
            case SDL_TEXTINPUT:
                Input::FeedText(e.text.text);
                if (onComposition) onComposition("");
                break;
            case SDL_TEXTEDITING:
                if (onComposition) onComposition(e.edit.text);
                break;
            default:
                break;
        }
        got = SDL_PollEvent(&e) != 0;
    }
}

void SdlWindow::Present() {
    if (auto* r = dynamic_cast<SdlRenderer*>(RenderSystem::renderer())) r->Present();
}

}  // namespace engine
