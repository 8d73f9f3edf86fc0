#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/graphics/Rect.h"
#include "engine/sdl/SdlDeleter.h"
#include "engine/sdl/SdlLibraries.h"

namespace engine {

class SdlRenderer;

// The game's window: resizable, portrait, showing the frame letterboxed. It turns the
// desktop's events into the engine's: the mouse is touch 0 (and the wheel), keys and typed
// text (the input method's too) are input, closing the window asks the application to quit,
// and losing focus or being minimised sends the application to the background (getting
// focus back brings it to the foreground).
class SdlWindow {
public:
    struct Options {
        std::string title = "Quibblepot";
        int frameWidth = 750;
        int frameHeight = 1334;
    };
    // Opens the window and installs its renderer; null (and a log line) when there is no display.
    static std::unique_ptr<SdlWindow> Open(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Hands every waiting event to the engine; waits up to `waitMs` for the first one.
    void PumpEvents(int waitMs = 0);
    // Shows the latest frame.
    void Present();
    bool inBackground() const { return background_; }
    // Told when the application goes to the background (true) or comes back (false).
    std::function<void(bool background)> onBackgroundChanged;
    // Told the input method's composition as it changes (empty once the text is typed).
    std::function<void(const std::string& composition)> onComposition;
    // Starts the desktop's text input over a frame rectangle, or ends it.
    void SetTextInput(bool active, const Rect& frameRect);

    // A point of the window (pixels, origin top left) on the frame (origin bottom left).
    Vector2 WindowToFrame(int x, int y) const;
    Rect FrameToWindow(const Rect& frameRect) const;

private:
    SdlWindow() = default;
    void SetBackground(bool background);
    std::shared_ptr<SdlLibraries> libs_;
    SdlPtr<SDL_Window> window_;
    Options options_;
    bool background_ = false;
    bool mouseDown_ = false;
};

}  // namespace engine
