#pragma once
#include <memory>

namespace engine {

// Which backends draw and sound: none (headless; draws go to the null renderer, sound to the
// null audio backend), SDL2 drawing offscreen (screenshots without a display; silent), or a
// window with SDL2 drawing and SDL2_mixer sound.
enum class BackendKind { Null, Offscreen, Window };

class Renderer;
class SdlWindow;

// Picks the backends of a kind, installs them in the render and audio systems (and the window's
// text input for the input fields), and takes them out again when it goes.
class Backends {
public:
    // Null (and a log line) when the backends of this kind cannot start.
    static std::unique_ptr<Backends> Start(BackendKind kind);
    ~Backends();
    Backends(const Backends&) = delete;
    Backends& operator=(const Backends&) = delete;

    BackendKind kind() const { return kind_; }
    // The window, for the window kind.
    SdlWindow* window() const { return window_.get(); }
    // Shows the latest frame in the window; nothing without one.
    void Present();

private:
    explicit Backends(BackendKind kind) : kind_(kind) {}
    BackendKind kind_;
    std::unique_ptr<SdlWindow> window_;
    Renderer* renderer_ = nullptr;  // the installed renderer when this owns none through a window
};

}  // namespace engine
