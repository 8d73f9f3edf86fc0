#pragma once
#include <cstdint>
#include <vector>

namespace engine {

// A 24-bit RGB picture, as the game's screen captures hand it over. Row 0 is the bottom row
// (screen coordinates have their origin at the bottom left).
struct Picture {
    struct Rgb {
        uint8_t r = 0, g = 0, b = 0;
        bool operator==(const Rgb&) const = default;
    };
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // width * height * 3 bytes

    Picture() = default;
    Picture(int w, int h) : width(w < 0 ? 0 : w), height(h < 0 ? 0 : h), rgb(static_cast<size_t>(width) * height * 3, 0) {}
    Rgb GetPixel(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return {};
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    void SetPixel(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= width || y >= height) return;
        size_t i = (static_cast<size_t>(y) * width + x) * 3;
        rgb[i] = c.r;
        rgb[i + 1] = c.g;
        rgb[i + 2] = c.b;
    }
};

}  // namespace engine
