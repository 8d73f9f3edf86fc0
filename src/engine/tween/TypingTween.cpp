/*
 * Turns eased progress into a number of typed UTF-16 units and hands the widget the matching
 * string. Split cuts the text into tags and single characters, and both CountUnits and Shown walk
 * its pieces, so the total and the cut-off point agree. ApplyProgress needs the total that Startup
 * stores.
 */
#include "engine/tween/TypingTween.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Piece {
    size_t begin, length;  // bytes of the text
    size_t units;          // UTF-16 units; 0 for a tag
};

// Length in bytes of the UTF-8 sequence at `i`, or 1 for a byte that starts none.
size_t SequenceLength(const std::string& s, size_t i, size_t* units) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > s.size()) n = 0;
    for (size_t k = 1; k < n; ++k) {
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 0;
    }
    // A sequence cut short by the end of the text, or with a bad continuation byte, counts as one
    // byte and one unit, so Split still moves forward.
    if (n == 0) {
        *units = 1;
        return 1;
    }
    *units = n == 4 ? 2 : 1;
    return n;
}

std::vector<Piece> Split(const std::string& s, bool richText) {
    std::vector<Piece> out;
    size_t i = 0;
    while (i < s.size()) {
        if (richText && s[i] == '<') {
            size_t close = s.find('>', i + 1);
            size_t reopen = s.find('<', i + 1);
            // A '<' opens a tag only if '>' comes before the next '<': in "a<b<i>" the first '<'
            // is typed as a character and "<i>" is the tag.
            if (close != std::string::npos && (reopen == std::string::npos || close < reopen)) {
                out.push_back({i, close - i + 1, 0});
                i = close + 1;
                continue;
            }
        }
        size_t units = 1;
        size_t n = SequenceLength(s, i, &units);
        out.push_back({i, n, units});
        i += n;
    }
    return out;
}

}  // namespace

size_t TypingTween::CountUnits(const std::string& s, bool richText) {
    size_t n = 0;
    for (const Piece& p : Split(s, richText)) n += p.units;
    return n;
}

std::string TypingTween::Shown(const std::string& s, size_t typedUnits, const std::string& placeholder, bool richText) {
    std::string out;
    size_t typed = 0;
    bool typing = true;
    for (const Piece& p : Split(s, richText)) {
        if (typing && typed + p.units <= typedUnits) {
            out.append(s, p.begin, p.length);
            typed += p.units;
            continue;
        }
        // Stays off from the first character that does not fit, so a narrower one after it cannot
        // slip in; tags after it are left out.
        typing = false;
        if (p.units > 0) out += placeholder;
    }
    return out;
}

void TypingTween::Startup() {
    units_ = CountUnits(text, richText);
    // No count equals this, so the first ApplyProgress reaches the widget even with nothing typed.
    shown_ = static_cast<size_t>(-1);
}

void TypingTween::ApplyProgress(float e) {
    e = std::clamp(e, 0.0f, 1.0f);
    // The small addition saves a unit when rounding lands just under a whole number: 2.99995 gives
    // 3, not 2.
    size_t typed = e == 1.0f ? units_ : std::min(units_, static_cast<size_t>(std::floor(e * static_cast<float>(units_) + 1e-4f)));
    if (typed == shown_) return;
    shown_ = typed;
    textTarget->SetTweenText(typed == units_ ? text : Shown(text, typed, placeholder, richText));
}

}  // namespace engine
