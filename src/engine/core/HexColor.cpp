/*
 * Checks the length and the leading hash, then reads each channel from its own pair of digits, and
 * writes the caller's colour only once each pair has parsed.
 */
#include "engine/core/HexColor.h"

namespace engine {
namespace {
bool HexByte(std::string_view s, size_t at, float& out) {
    int v = 0;
    for (size_t i = at; i < at + 2; ++i) {
        char c = s[i];
        int d = (c >= '0' && c <= '9') ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : (c >= 'A' && c <= 'F') ? c - 'A' + 10 : -1;
        if (d < 0) return false;
        v = v * 16 + d;
    }
    // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502; "FF" gives exactly 1.
    out = static_cast<float>(v) / 255.0f;
    return true;
}
}  // namespace

bool ParseHexColor(std::string_view s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    Color c;
    if (!HexByte(s, 1, c.r) || !HexByte(s, 3, c.g) || !HexByte(s, 5, c.b)) return false;
    if (s.size() == 9 && !HexByte(s, 7, c.a)) return false;
    out = c;
    return true;
}

}  // namespace engine
