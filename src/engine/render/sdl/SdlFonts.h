#pragma once
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/graphics/FontMetrics.h"
#include "engine/sdl/SdlDeleter.h"
#include "engine/sdl/SdlLibraries.h"

struct _TTF_Font;

namespace engine {

// The game's fonts opened at each pixel size in use, with their glyph measures: the CJK font
// (setting "font.path", default Droid Sans Fallback) and, for the characters it lacks such as
// Latin letters, a second font (setting "font.fallbackPath", default DejaVu Sans).
class SdlFonts : public FontMetrics {
public:
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";
    static constexpr const char* kDefaultFallbackPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    static std::string ConfiguredPath();
    static std::string ConfiguredFallbackPath();

    SdlFonts(std::string path, std::string fallbackPath);
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // A face at a pixel size (1..400); null when its file cannot be read.
    _TTF_Font* Font(int pixelSize, int face = 0);
    // The first face that has the character (0 when none has it).
    int FaceFor(char32_t cp);
    // Pieces of a text that one face draws, in order.
    struct Piece {
        int face;
        std::string text;
        std::vector<char32_t> chars;
    };
    std::vector<Piece> Split(const std::string& text);

    float Advance(char32_t cp, int size, bool bold) override;
    float LineHeight(int size) override;
    float Ascent(int size) override;

private:
    struct Face {
        std::string path;
        std::map<int, SdlPtr<_TTF_Font>> sizes;
        bool reported = false;
    };
    std::shared_ptr<SdlLibraries> libs_;  // first: the fonts close before the library ends
    std::vector<Face> faces_;
    std::unordered_map<char32_t, int> faceOf_;
    std::unordered_map<uint64_t, float> advances_;
};

}  // namespace engine
