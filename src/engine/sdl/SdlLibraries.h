#pragma once
#include <memory>

namespace engine {

// SDL with SDL_ttf and SDL_image, started once for everyone who needs them and ended when the
// last holder lets go. Whatever keeps an SDL resource (a renderer, its fonts, the window, the
// mixer, an image encoder) holds one, so nothing is freed after its library has ended.
class SdlLibraries {
public:
    static std::shared_ptr<SdlLibraries> Acquire();
    ~SdlLibraries();
    SdlLibraries(const SdlLibraries&) = delete;
    SdlLibraries& operator=(const SdlLibraries&) = delete;

    bool fontsReady() const { return fonts_; }

private:
    SdlLibraries();
    bool fonts_ = false;
};

}  // namespace engine
