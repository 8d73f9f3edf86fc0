/*
 * Opens font files on demand and answers measuring questions from them. A character goes through
 * FaceFor to find its face, then through Font to get that face at a pixel size. Fonts, face
 * choices and advances are cached for the object's lifetime, and when no font can be opened the
 * measures fall back to fixed proportions of the size.
 */
#include "engine/render/sdl/SdlFonts.h"

#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Utf8.h"

namespace engine {

std::string SdlFonts::ConfiguredPath() { return Settings::Get().Value("font.path", kDefaultFontPath); }
std::string SdlFonts::ConfiguredFallbackPath() { return Settings::Get().Value("font.fallbackPath", kDefaultFallbackPath); }

SdlFonts::SdlFonts(std::string path, std::string fallbackPath) : libs_(SdlLibraries::Acquire()) {
    // With no faces, Font returns null and the measures below use their approximations.
    if (!libs_->fontsReady()) return;
    faces_.push_back(Face{std::move(path), {}, false});
    if (!fallbackPath.empty()) faces_.push_back(Face{std::move(fallbackPath), {}, false});
}

TTF_Font* SdlFonts::Font(int px, int face) {
    if (face < 0 || face >= static_cast<int>(faces_.size())) return nullptr;
    Face& fc = faces_[static_cast<size_t>(face)];
    px = std::clamp(px, 1, 400);
    auto it = fc.sizes.find(px);
    if (it != fc.sizes.end()) return it->second.get();
    TTF_Font* f = TTF_OpenFont(fc.path.c_str(), px);
    if (!f && !fc.reported) {
        fc.reported = true;
        Log::Error("Font: cannot open " + fc.path + ": " + TTF_GetError());
    }
    // A failed open is stored as null too, so the file is not tried again at this size. The
    // reported flag limits the log to one line per face, whatever the sizes.
    fc.sizes[px].reset(f);
    return f;
}

int SdlFonts::FaceFor(char32_t cp) {
    auto it = faceOf_.find(cp);
    if (it != faceOf_.end()) return it->second;
    int found = 0;
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i) {
        // Size 16 is just a probe, as the set of characters does not depend on it.
        if (TTF_Font* f = Font(16, i); f && TTF_GlyphIsProvided32(f, static_cast<Uint32>(cp))) {
            found = i;
            break;
        }
    }
    faceOf_[cp] = found;
    return found;
}

std::vector<SdlFonts::Piece> SdlFonts::Split(const std::string& text) {
    std::vector<Piece> out;
    for (char32_t cp : utf8::Decode(text)) {
        int face = FaceFor(cp);
        // A new piece starts where the face changes, so Latin, CJK, Latin text can give three
        // pieces.
        if (out.empty() || out.back().face != face) out.push_back(Piece{face, {}, {}});
        utf8::Append(out.back().text, cp);
        out.back().chars.push_back(cp);
    }
    return out;
}

float SdlFonts::Advance(char32_t cp, int size, bool bold) {
    // Emboldening keeps the advances.
    size = std::clamp(size, 1, 400);
    // Bit 0 holds bold, the bits from 1 hold the size (at most 400, so 9 bits), and the character
    // starts at bit 20, so keys cannot collide.
    uint64_t key = (static_cast<uint64_t>(cp) << 20) | (static_cast<uint64_t>(size) << 1) | (bold ? 1 : 0);
    auto it = advances_.find(key);
    if (it != advances_.end()) return it->second;
    // Estimate for a missing font or glyph: at size 20, 11 for ASCII and 20 for the rest.
    float a = static_cast<float>(size) * (cp < 0x80 ? 0.55f : 1.0f);
    if (TTF_Font* f = Font(size, FaceFor(cp))) {
        int minx, maxx, miny, maxy, adv;
        if (TTF_GlyphMetrics32(f, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &adv) == 0) a = static_cast<float>(adv);
    }
    advances_[key] = a;
    return a;
}

// Takes the tallest face, so a line mixing faces has room for both.
float SdlFonts::LineHeight(int size) {
    float h = 0;
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i)
        if (TTF_Font* f = Font(size, i)) h = std::max(h, static_cast<float>(TTF_FontLineSkip(f)));
    return h > 0 ? h : static_cast<float>(size) * 1.2f;
}

float SdlFonts::Ascent(int size) {
    float a = 0;
    for (int i = 0; i < static_cast<int>(faces_.size()); ++i)
        if (TTF_Font* f = Font(size, i)) a = std::max(a, static_cast<float>(TTF_FontAscent(f)));
    return a > 0 ? a : static_cast<float>(size) * 0.95f;
}

}  // namespace engine
