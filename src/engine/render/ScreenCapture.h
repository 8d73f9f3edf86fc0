#pragma once
#include <string>

#include "engine/render/Picture.h"
#include "engine/graphics/Rect.h"

namespace engine {

// Reading back what was drawn: at the end of a frame (after drawing) the screen holds that
// frame's picture.
class ScreenCapture {
public:
    // A 24-bit RGB picture of a screen rectangle (pixels, origin bottom left); its width and
    // height are the rectangle's truncated to whole pixels. Black where nothing is drawn.
    static Picture ReadPixels(const Rect& screenRect);
    // Writes the latest frame to a PNG file; false (and a log line) when it cannot.
    static bool SavePng(const std::string& path);
};

}  // namespace engine
