/*
 * Converts between UTF-8 and UTF-16 and passes Base64 work to the engine. Validation and the
 * conversion to UTF-16 share DecodeUtf8, so they accept exactly the same texts. Both directions
 * stop at the first bad sequence and return nothing rather than a partial result.
 */
#include "game/kit/utils/KitText.h"

#include <cstdint>

#include "engine/core/Base64.h"
#include "engine/core/Utf8.h"

namespace aak {

void KitText::AppendUtf8(std::string& out, char32_t cp) { engine::utf8::Append(out, cp); }

namespace {
// Decodes one code point at `i`; false for an invalid sequence (overlong, surrogate, too large).
bool DecodeUtf8(std::string_view s, size_t& i, char32_t& cp) {
    auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = b(i);
    int extra;
    char32_t min;
    if (c < 0x80) {
        cp = c;
        ++i;
        return true;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        return false;
    }
    // The last continuation byte is at i + extra, so that index must lie inside the text.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
        unsigned char cc = b(i + k);
        if ((cc & 0xC0) != 0x80) return false;
        // Each continuation byte adds six bits: E4 B8 AD goes from 4 to 0x138 to 0x4E2D.
        cp = (cp << 6) | (cc & 0x3F);
    }
    // `min` exposes overlong forms: C0 80 decodes to 0, below 0x80.
    if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
    return true;
}
}  // namespace

bool KitText::IsValidUtf8(std::string_view text) {
    size_t i = 0;
    char32_t cp;
    while (i < text.size())
        if (!DecodeUtf8(text, i, cp)) return false;
    return true;
}

std::optional<std::u16string> KitText::Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input, as no code point takes more UTF-16 units than UTF-8 bytes.
    out.reserve(text.size());
    size_t i = 0;
    char32_t cp;
    while (i < text.size()) {
        if (!DecodeUtf8(text, i, cp)) return std::nullopt;
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // Splits the 20 bits left after the subtraction: U+1F600 gives 0xF600, then D83D and
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::optional<std::string> KitText::Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t u = text[i];
        if (u >= 0xD800 && u <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) return std::nullopt;
            u = 0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            // Skips the low surrogate just used; otherwise the next round would reject it as
            // unpaired.
            ++i;
        } else if (u >= 0xDC00 && u <= 0xDFFF) {
            return std::nullopt;
        }
        AppendUtf8(out, u);
    }
    return out;
}

std::string KitText::Base64Encode(std::string_view bytes) { return engine::Base64::Encode(bytes); }

std::optional<std::string> KitText::Base64Decode(std::string_view text) { return engine::Base64::Decode(text); }

}  // namespace aak
