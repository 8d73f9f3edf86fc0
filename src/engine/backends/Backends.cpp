/*
 * Creates the objects for one backend kind and hands them to the engine's static systems, keeping
 * what it needs to undo that later. Renderers are owned by RenderSystem, with a plain pointer kept
 * here, whereas the window is owned here and linked to InputField in both directions. A failed
 * start returns null, and the half-built object is destroyed on the way out.
 */
#include "engine/backends/Backends.h"

#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/sdl/SdlAudioBackend.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/ui/InputField.h"

namespace engine {

std::unique_ptr<Backends> Backends::Start(BackendKind kind) {
    auto b = std::unique_ptr<Backends>(new Backends(kind));
    switch (kind) {
        case BackendKind::Null: {
            auto renderer = std::make_unique<NullRenderer>();
            // Taken before the move, which empties the unique_ptr.
            b->renderer_ = renderer.get();
            RenderSystem::SetRenderer(std::move(renderer));
            break;
        }
        case BackendKind::Offscreen: {
            // Drawing needs no display: the software renderer draws into a surface.
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            auto renderer = SdlRenderer::CreateOffscreen(Screen::width, Screen::height);
            if (!renderer) return nullptr;
            b->renderer_ = renderer.get();
            RenderSystem::SetRenderer(std::move(renderer));
            break;
        }
        case BackendKind::Window: {
            b->window_ = SdlWindow::Open({});
            if (!b->window_) return nullptr;
            // Sound is optional: without a device the window still starts and the audio backend is
            // left as it was.
            if (auto audio = SdlAudioBackend::Open()) AudioSystem::SetBackend(std::move(audio));
            SdlWindow* window = b->window_.get();
            InputField::SetTextInputHook([window](bool active, Rect frameRect) { window->SetTextInput(active, frameRect); });
            window->onComposition = [](const std::string& text) { InputField::SetComposition(text); };
            break;
        }
    }
    return b;
}

Backends::~Backends() {
    if (window_) {
        // The hook holds a raw pointer to the window, so it is removed before the window is
        // destroyed.
        InputField::SetTextInputHook(nullptr);
        window_.reset();
    }
    // Compared by address, so a renderer that someone else installed since is left in place.
    if (renderer_ && RenderSystem::renderer() == renderer_) RenderSystem::SetRenderer(nullptr);
}

void Backends::Present() {
    if (window_) window_->Present();
}

}  // namespace engine
