#include "game/framework/CaseFolding.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

// Code points first ... last fold by adding `delta`. With `alternate` only every second one
// does, starting at `first` (pairs of capital and small letter side by side).
struct FoldRange {
    char32_t first, last;
    int32_t delta;
    bool alternate;
};

// Sorted by `first`, without overlaps.
constexpr FoldRange kFolds[] = {
    {0x0041, 0x005A, 32, false},      // Basic Latin
    {0x00B5, 0x00B5, 775, false},     // micro sign -> Greek mu
    {0x00C0, 0x00D6, 32, false},      // Latin-1
    {0x00D8, 0x00DE, 32, false},
    {0x0100, 0x012E, 1, true},        // Latin Extended-A
    {0x0132, 0x0136, 1, true},
    {0x0139, 0x0147, 1, true},
    {0x014A, 0x0176, 1, true},
    {0x0178, 0x0178, -121, false},
    {0x0179, 0x017D, 1, true},
    {0x017F, 0x017F, -268, false},    // long s -> s
    {0x0181, 0x0181, 210, false},     // Latin Extended-B
    {0x0182, 0x0184, 1, true},
    {0x0186, 0x0186, 206, false},
    {0x0187, 0x0187, 1, false},
    {0x0189, 0x018A, 205, false},
    {0x018B, 0x018B, 1, false},
    {0x018E, 0x018E, 79, false},
    {0x018F, 0x018F, 202, false},
    {0x0190, 0x0190, 203, false},
    {0x0191, 0x0191, 1, false},
    {0x0193, 0x0193, 205, false},
    {0x0194, 0x0194, 207, false},
    {0x0196, 0x0196, 211, false},
    {0x0197, 0x0197, 209, false},
    {0x0198, 0x0198, 1, false},
    {0x019C, 0x019C, 211, false},
    {0x019D, 0x019D, 213, false},
    {0x019F, 0x019F, 214, false},
    {0x01A0, 0x01A4, 1, true},
    {0x01A6, 0x01A6, 218, false},
    {0x01A7, 0x01A7, 1, false},
    {0x01A9, 0x01A9, 218, false},
    {0x01AC, 0x01AC, 1, false},
    {0x01AE, 0x01AE, 218, false},
    {0x01AF, 0x01AF, 1, false},
    {0x01B1, 0x01B2, 217, false},
    {0x01B3, 0x01B5, 1, true},
    {0x01B7, 0x01B7, 219, false},
    {0x01B8, 0x01B8, 1, false},
    {0x01BC, 0x01BC, 1, false},
    {0x01C4, 0x01C4, 2, false},       // DZ with caron, its title case and small form
    {0x01C5, 0x01C5, 1, false},
    {0x01C7, 0x01C7, 2, false},
    {0x01C8, 0x01C8, 1, false},
    {0x01CA, 0x01CA, 2, false},
    {0x01CB, 0x01DB, 1, true},
    {0x01DE, 0x01EE, 1, true},
    {0x01F1, 0x01F1, 2, false},
    {0x01F2, 0x01F4, 1, true},
    {0x01F6, 0x01F6, -97, false},
    {0x01F7, 0x01F7, -56, false},
    {0x01F8, 0x021E, 1, true},
    {0x0220, 0x0220, -130, false},
    {0x0222, 0x0232, 1, true},
    {0x023A, 0x023A, 10795, false},
    {0x023B, 0x023B, 1, false},
    {0x023D, 0x023D, -163, false},
    {0x023E, 0x023E, 10792, false},
    {0x0241, 0x0241, 1, false},
    {0x0243, 0x0243, -195, false},
    {0x0244, 0x0244, 69, false},
    {0x0245, 0x0245, 71, false},
    {0x0246, 0x024E, 1, true},
    {0x0345, 0x0345, 116, false},     // combining ypogegrammeni -> iota
    {0x0370, 0x0372, 1, true},        // Greek
    {0x0376, 0x0376, 1, false},
    {0x037F, 0x037F, 116, false},
    {0x0386, 0x0386, 38, false},
    {0x0388, 0x038A, 37, false},
    {0x038C, 0x038C, 64, false},
    {0x038E, 0x038F, 63, false},
    {0x0391, 0x03A1, 32, false},
    {0x03A3, 0x03AB, 32, false},
    {0x03C2, 0x03C2, 1, false},       // final sigma
    {0x03CF, 0x03CF, 8, false},
    {0x03D0, 0x03D0, -30, false},     // symbol forms -> letters
    {0x03D1, 0x03D1, -25, false},
    {0x03D5, 0x03D5, -15, false},
    {0x03D6, 0x03D6, -22, false},
    {0x03D8, 0x03EE, 1, true},
    {0x03F0, 0x03F0, -54, false},
    {0x03F1, 0x03F1, -48, false},
    {0x03F4, 0x03F4, -60, false},
    {0x03F5, 0x03F5, -64, false},
    {0x03F7, 0x03F7, 1, false},
    {0x03F9, 0x03F9, -7, false},
    {0x03FA, 0x03FA, 1, false},
    {0x03FD, 0x03FF, -130, false},
    {0x0400, 0x040F, 80, false},      // Cyrillic
    {0x0410, 0x042F, 32, false},
    {0x0460, 0x0480, 1, true},
    {0x048A, 0x04BE, 1, true},
    {0x04C0, 0x04C0, 15, false},
    {0x04C1, 0x04CD, 1, true},
    {0x04D0, 0x052E, 1, true},        // with the Cyrillic Supplement
    {0x0531, 0x0556, 48, false},      // Armenian
    {0x1E00, 0x1E94, 1, true},        // Latin Extended Additional
    {0x1E9B, 0x1E9B, -58, false},
    {0x1E9E, 0x1E9E, -7615, false},   // capital sharp s -> sharp s
    {0x1EA0, 0x1EFE, 1, true},
    {0x2126, 0x2126, -7517, false},   // ohm sign -> omega
    {0x212A, 0x212A, -8383, false},   // Kelvin sign -> k
    {0x212B, 0x212B, -8262, false},   // Angstrom sign -> a with ring
    {0x2132, 0x2132, 28, false},
    {0x2160, 0x216F, 16, false},      // Roman numerals
    {0x2183, 0x2183, 1, false},
    {0x24B6, 0x24CF, 26, false},      // circled letters
    {0xFF21, 0xFF3A, 32, false},      // fullwidth Latin
};

// Marks a byte that does not begin a valid UTF-8 sequence: above every code point.
constexpr char32_t kStrayByte = 0x110000;

// The code point at `i`, moving `i` past it.
char32_t Next(std::string_view s, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = byte(i);
    size_t length = 0;
    char32_t c = 0, least = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, c = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, c = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    }
    bool valid = length > 0 && i + length <= s.size();
    for (size_t k = 1; valid && k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) valid = false;
        else c = (c << 6) | (byte(i + k) & 0x3F);
    }
    if (!valid || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kStrayByte + lead;
    }
    i += length;
    return c;
}

}  // namespace

char32_t CaseFolding::Fold(char32_t c) {
    auto after = std::upper_bound(std::begin(kFolds), std::end(kFolds), c,
                                  [](char32_t v, const FoldRange& r) { return v < r.first; });
    if (after == std::begin(kFolds)) return c;
    const FoldRange& r = *std::prev(after);
    if (c > r.last || (r.alternate && (c - r.first) % 2 != 0)) return c;
    return static_cast<char32_t>(static_cast<int32_t>(c) + r.delta);
}

bool CaseFolding::EqualsIgnoreCase(std::string_view a, std::string_view b) {
    size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        char32_t x = Next(a, i), y = Next(b, j);
        if (x != y && Fold(x) != Fold(y)) return false;
    }
    return i == a.size() && j == b.size();
}
