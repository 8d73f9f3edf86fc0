/*
 * Implements the deleter behind SdlPtr: the pointer's type selects the overload, and so the SDL,
 * SDL_ttf or SDL_mixer call that releases it. unique_ptr invokes it only for a non-null handle.
 */
#include "engine/sdl/SdlDeleter.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

namespace engine {

void SdlDeleter::operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
void SdlDeleter::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
void SdlDeleter::operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
void SdlDeleter::operator()(_TTF_Font* font) const { TTF_CloseFont(font); }
void SdlDeleter::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

}  // namespace engine
