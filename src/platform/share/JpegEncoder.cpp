/*
 * Turns a bottom-up RGB picture into the bytes of a JPEG held in memory. The rows are first copied
 * in reverse order, SDL wraps that copy as a surface, and SDL_image writes it into a fixed buffer
 * whose filled part becomes the result. Each failure logs an error and gives none.
 */
#include "platform/share/JpegEncoder.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/sdl/SdlDeleter.h"
#include "engine/sdl/SdlLibraries.h"

namespace platform {

std::optional<std::string> JpegEncoder::Encode(const engine::Picture& picture, int quality) {
    if (picture.width <= 0 || picture.height <= 0 ||
        picture.rgb.size() < static_cast<size_t>(picture.width) * picture.height * 3) {
        engine::Log::Error("JpegEncoder: no picture to encode");
        return std::nullopt;
    }
    auto libs = engine::SdlLibraries::Acquire();
    // The picture's row 0 is the bottom row; a JPEG starts with the top row.
    const int pitch = picture.width * 3;
    std::vector<uint8_t> rows(static_cast<size_t>(pitch) * picture.height);
    // With a height of 3, row 0 goes to row 2 and row 2 to row 0.
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.rgb.begin() + static_cast<ptrdiff_t>(y) * pitch, pitch,
                    rows.begin() + static_cast<ptrdiff_t>(picture.height - 1 - y) * pitch);
    // The surface borrows the pixels of `rows` without copying them, so `rows` must outlive it.
    engine::SdlPtr<SDL_Surface> surface{
        SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), picture.width, picture.height, 24, pitch, SDL_PIXELFORMAT_RGB24)};
    if (!surface) {
        engine::Log::Error(std::string("JpegEncoder: ") + SDL_GetError());
        return std::nullopt;
    }
    // Worst case of a baseline JPEG stays well below raw size plus headers.
    std::vector<char> buffer(rows.size() + 65536);
    SDL_RWops* out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    int result = out ? IMG_SaveJPG_RW(surface.get(), out, 0, quality) : -1;
    // The stream position after writing is the JPEG's length, read before the close frees the
    // stream.
    Sint64 size = out ? SDL_RWtell(out) : -1;
    if (out) SDL_RWclose(out);
    if (result != 0 || size <= 0) {
        engine::Log::Error(std::string("JpegEncoder: cannot encode: ") + SDL_GetError());
        return std::nullopt;
    }
    return std::string(buffer.data(), static_cast<size_t>(size));
}

}  // namespace platform
