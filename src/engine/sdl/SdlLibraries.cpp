/*
 * Starts SDL, SDL_ttf and SDL_image on the first Acquire and shuts them down with the last holder;
 * a later Acquire starts them again.
 */
#include "engine/sdl/SdlLibraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <string>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<SdlLibraries> SdlLibraries::Acquire() {
    // Weak, so that this static does not itself keep the libraries running.
    static std::weak_ptr<SdlLibraries> current;
    if (auto held = current.lock()) return held;
    auto started = std::shared_ptr<SdlLibraries>(new SdlLibraries());
    current = started;
    return started;
}

SdlLibraries::SdlLibraries() {
    if (SDL_Init(0) != 0) Log::Error(std::string("SDL could not start: ") + SDL_GetError());
    fonts_ = TTF_Init() == 0;
    if (!fonts_) Log::Error(std::string("Font: SDL_ttf could not start: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
}

SdlLibraries::~SdlLibraries() {
    IMG_Quit();
    // TTF_Quit must pair with a successful TTF_Init.
    if (fonts_) TTF_Quit();
    SDL_Quit();
}

}  // namespace engine
