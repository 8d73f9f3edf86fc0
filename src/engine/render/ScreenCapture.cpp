/*
 * Reads the latest picture back through the renderer RenderSystem holds, after checking a float
 * rectangle and cutting it to whole pixels. Without a renderer, reading gives an undrawn picture
 * and saving fails.
 */
#include "engine/render/ScreenCapture.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Picture ScreenCapture::ReadPixels(const Rect& r) {
    // Sizes beyond any screen are refused rather than allocated.
    constexpr float kLimit = 16384;
    if (!(r.width > 0 && r.height > 0)) return Picture(0, 0);
    // The negated tests also catch NaN, so the int casts below stay in range.
    if (r.width > kLimit || r.height > kLimit || !(std::fabs(r.x) < 1e9f) || !(std::fabs(r.y) < 1e9f)) {
        Log::Error("ScreenCapture: the rectangle is too large to read");
        return Picture(0, 0);
    }
    int w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    // A width of 0.6 passes the first test but truncates to 0.
    if (w <= 0 || h <= 0) return Picture(0, 0);
    if (Renderer* rd = RenderSystem::renderer()) return rd->ReadPixels(static_cast<int>(r.x), static_cast<int>(r.y), w, h);
    return Picture(w, h);
}

bool ScreenCapture::SavePng(const std::string& path) {
    Renderer* rd = RenderSystem::renderer();
    if (!rd || !rd->SavePng(path)) {
        Log::Error("ScreenCapture: could not write " + path);
        return false;
    }
    return true;
}

}  // namespace engine
