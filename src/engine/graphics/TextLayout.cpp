/*
 * Turns a string with optional inline tags into positioned lines of styled runs. Parse makes one
 * glyph per code point, carrying its style and advance; Build cuts the glyphs into index ranges,
 * makes each range a line of runs, drops lines that don't fit and finally shifts the rest for
 * alignment. PlainText finds its tags through the same BalancedTags as Parse, so both agree on
 * what counts as markup and what stays as text.
 */
#include "engine/graphics/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/Utf8.h"

namespace engine {
namespace {

struct Style {
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;
    bool operator==(const Style&) const = default;
};

struct Glyph {
    char32_t cp;
    Style style;
    float advance = 0;
};

// Takes six or eight digits, two per channel; with six, alpha keeps its preset 255. "ff8000" gives
// 1, 128/255, 0 and 1. On failure `out` is left untouched.
bool ParseHex(const std::string& hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char* end = nullptr;
        std::string byte = hex.substr(i * 2, 2);
        unsigned long b = std::strtoul(byte.c_str(), &end, 16);
        // strtoul stops at the first character it can't read, so a pair like "1g" leaves a
        // remainder and rejects the colour.
        if (!end || *end) return false;
        v[i] = static_cast<unsigned>(b);
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

// Accepts a colour name or '#' with hex digits, bare or within matching single or double quotes.
// Names are compared exactly, so "Red" is not found.
bool ParseColor(std::string value, Color& out) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return ParseHex(value.substr(1), out);
    static const std::map<std::string, Color> names = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},      {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"cyan", {0, 1, 1, 1}},         {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},       {"fuchsia", {1, 0, 1, 1}},      {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}, {"orange", {1, 0.65f, 0, 1}},   {"purple", {0.5f, 0, 0.5f, 1}},
        {"brown", {0.65f, 0.16f, 0.16f, 1}}, {"navy", {0, 0, 0.5f, 1}},  {"silver", {0.75f, 0.75f, 0.75f, 1}},
        {"teal", {0, 0.5f, 0.5f, 1}},    {"maroon", {0.5f, 0, 0, 1}},    {"olive", {0.5f, 0.5f, 0, 1}},
    };
    auto it = names.find(value);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

// A tag found at a position: its length in bytes and how it changes the style stack.
struct Tag {
    // Each Open value must be followed directly by its Close value: Closer finds the partner by
    // adding one.
    enum Kind { OpenBold, CloseBold, OpenItalic, CloseItalic, OpenColor, CloseColor, OpenSize, CloseSize } kind;
    size_t length;
    Color color;
    int size = 0;
};

// Reads the tag starting at `at`. For "<size=20>" at 0 the '>' is at 8, the body is "size=20" and
// the length 9. On a false answer `tag` may be partly filled and must not be used.
bool ReadTag(const std::string& s, size_t at, Tag& tag) {
    if (s[at] != '<') return false;
    size_t close = s.find('>', at + 1);
    if (close == std::string::npos) return false;
    std::string body = s.substr(at + 1, close - at - 1);
    tag.length = close - at + 1;
    if (body == "b") tag.kind = Tag::OpenBold;
    else if (body == "/b") tag.kind = Tag::CloseBold;
    else if (body == "i") tag.kind = Tag::OpenItalic;
    else if (body == "/i") tag.kind = Tag::CloseItalic;
    else if (body == "/color") tag.kind = Tag::CloseColor;
    else if (body == "/size") tag.kind = Tag::CloseSize;
    else if (body.rfind("color=", 0) == 0) {
        tag.kind = Tag::OpenColor;
        if (!ParseColor(body.substr(6), tag.color)) return false;
    } else if (body.rfind("size=", 0) == 0) {
        tag.kind = Tag::OpenSize;
        char* end = nullptr;
        std::string v = body.substr(5);
        long n = std::strtol(v.c_str(), &end, 10);
        // The whole value must be a number from 1 to 1000: "20px" leaves a remainder, and a number
        // too big for long is clamped by strtol and fails the upper limit.
        if (v.empty() || !end || *end || n <= 0 || n > 1000) return false;
        tag.size = static_cast<int>(n);
    } else {
        return false;
    }
    return true;
}

bool IsOpen(Tag::Kind k) { return k == Tag::OpenBold || k == Tag::OpenItalic || k == Tag::OpenColor || k == Tag::OpenSize; }
Tag::Kind Closer(Tag::Kind open) { return static_cast<Tag::Kind>(static_cast<int>(open) + 1); }

// Tags that have a partner; the others show as text. Answers, per byte offset, the tags taken.
std::map<size_t, Tag> BalancedTags(const std::string& s) {
    // Ordered by offset, which lets Parse and PlainText walk the text and its tags together from
    // front to back.
    std::map<size_t, Tag> found;
    std::vector<std::pair<size_t, Tag>> stack;
    for (size_t i = 0; i < s.size(); ++i) {
        Tag t;
        // A '<' that starts no tag is passed by one byte only, so in "<<b>" the tag at 1 is still
        // found.
        if (s[i] != '<' || !ReadTag(s, i, t)) continue;
        if (IsOpen(t.kind)) {
            stack.push_back({i, t});
        } else {
            // Close the innermost open tag of the same kind; tags opened after it stay unmatched.
            for (size_t k = stack.size(); k-- > 0;) {
                if (Closer(stack[k].second.kind) == t.kind) {
                    found[stack[k].first] = stack[k].second;
                    found[i] = t;
                    stack.erase(stack.begin() + static_cast<long>(k));
                    break;
                }
            }
        }
        // The loop's own step adds the last byte: after "<b>" at 0, `i` becomes 2 and then 3.
        i += t.length - 1;
    }
    return found;
}

std::vector<Glyph> Parse(const TextSettings& st, FontMetrics& m) {
    Style base;
    // A size of zero or less is raised to 1, so glyphs never get a zero or negative size.
    base.size = std::max(1, st.fontSize);
    base.bold = st.style == FontStyle::Bold || st.style == FontStyle::BoldAndItalic;
    base.italic = st.style == FontStyle::Italic || st.style == FontStyle::BoldAndItalic;
    std::vector<Glyph> out;
    auto emit = [&](std::string_view piece, const Style& style) {
        for (char32_t cp : utf8::Decode(piece)) {
            // Dropping the carriage return makes "\r\n" a single line break. The newline itself
            // stays as a glyph without width, for Build to split on.
            if (cp == U'\r') continue;
            out.push_back({cp, style, cp == U'\n' ? 0 : m.Advance(cp, style.size, style.bold)});
        }
    };
    if (!st.richText) {
        emit(st.text, base);
        return out;
    }
    auto tags = BalancedTags(st.text);
    std::vector<Style> stack{base};
    size_t start = 0;
    // Text before a tag is emitted in the style in force so far. "a<b>c</b>" emits "a" plain,
    // moves start to 4, emits "c" bold, and leaves an empty piece from 9.
    for (auto& [pos, tag] : tags) {
        emit(std::string_view(st.text).substr(start, pos - start), stack.back());
        start = pos + tag.length;
        // Starting from the current style lets nested tags add up: bold inside a colour keeps the
        // colour.
        Style next = stack.back();
        switch (tag.kind) {
            case Tag::OpenBold: next.bold = true; stack.push_back(next); break;
            case Tag::OpenItalic: next.italic = true; stack.push_back(next); break;
            case Tag::OpenColor: next.hasColor = true; next.color = tag.color; stack.push_back(next); break;
            case Tag::OpenSize: next.size = tag.size; stack.push_back(next); break;
            default:
                // The base style must stay at the bottom, since the top of the stack is read for
                // every piece.
                if (stack.size() > 1) stack.pop_back();
                break;
        }
    }
    emit(std::string_view(st.text).substr(start), stack.back());
    return out;
}

bool BreakableAfter(const Glyph& g) { return g.cp == U' ' || utf8::IsWide(g.cp); }

}  // namespace

std::string TextLayout::PlainText(const std::string& text) {
    auto tags = BalancedTags(text);
    std::string out;
    size_t start = 0;
    for (auto& [pos, tag] : tags) {
        out += text.substr(start, pos - start);
        start = pos + tag.length;
    }
    out += text.substr(start);
    return out;
}

TextLayoutResult TextLayout::Build(const TextSettings& st, FontMetrics& m) {
    std::vector<Glyph> glyphs = Parse(st, m);
    // Split into lines of glyph index ranges.
    std::vector<std::pair<size_t, size_t>> ranges;
    const float maxWidth = st.extent.x;
    size_t lineStart = 0;
    float width = 0;
    size_t i = 0;
    // Runs one step past the last glyph so that the final line is stored too. Empty text therefore
    // gives one empty line, and a newline at the end gives an empty line after it.
    while (i <= glyphs.size()) {
        if (i == glyphs.size()) {
            ranges.push_back({lineStart, i});
            break;
        }
        const Glyph& g = glyphs[i];
        if (g.cp == U'\n') {
            ranges.push_back({lineStart, i});
            lineStart = ++i;
            width = 0;
            continue;
        }
        // A line takes at least one glyph, however narrow the box, or the loop would never
        // advance. Spaces don't cause a break but may hang over the edge, and the small margin
        // absorbs rounding in the summed widths.
        if (st.wrap && i > lineStart && g.cp != U' ' && width + g.advance > maxWidth + 0.01f) {
            // Break after the last opportunity on this line, or before this glyph.
            size_t cut = i;
            // A wide character may start a line, so the break goes right before it. Otherwise the
            // search goes back to the last space or wide character; a word with neither before it
            // on the line is cut at this glyph.
            if (!utf8::IsWide(g.cp)) {
                for (size_t k = i; k-- > lineStart;) {
                    if (BreakableAfter(glyphs[k])) {
                        cut = k + 1;
                        break;
                    }
                }
            }
            if (cut <= lineStart) cut = i;
            ranges.push_back({lineStart, cut});
            lineStart = cut;
            while (lineStart < glyphs.size() && glyphs[lineStart].cp == U' ') ++lineStart;
            // Glyphs after the cut are measured again on the new line. With advances of 10 and a
            // width of 45, "ab cd" overflows at 'd', cuts after the space and resumes at 'c'.
            i = lineStart;
            width = 0;
            continue;
        }
        width += g.advance;
        ++i;
    }

    TextLayoutResult out;
    float y = 0;
    for (auto [a, b] : ranges) {
        // Trailing spaces of a wrapped line take no room.
        size_t end = b;
        while (end > a && glyphs[end - 1].cp == U' ' && st.wrap) --end;
        TextLine line;
        // The base size is the least a line gets: larger glyphs make it taller, smaller ones don't
        // shrink it, and an empty line keeps the base height.
        int tallest = std::max(1, st.fontSize);
        for (size_t k = a; k < end; ++k) tallest = std::max(tallest, glyphs[k].style.size);
        if (a == end) tallest = std::max(1, st.fontSize);
        // Line spacing stretches the step to the next line but not the ascent. With a line height
        // of 24, an ascent of 19 and spacing 1.5, the baselines fall at 19 and 55.
        line.height = m.LineHeight(tallest) * st.lineSpacing;
        line.top = y;
        line.baseline = y + m.Ascent(tallest);
        float x = 0;
        for (size_t k = a; k < end; ++k) {
            const Glyph& g = glyphs[k];
            // Neighbouring glyphs of equal style share a run; any difference in size, weight,
            // slant or colour starts a new one.
            if (line.runs.empty() || !(Style{line.runs.back().size, line.runs.back().bold, line.runs.back().italic,
                                             line.runs.back().hasColor, line.runs.back().color} == g.style)) {
                TextRun r;
                r.x = x;
                r.size = g.style.size;
                r.bold = g.style.bold;
                r.italic = g.style.italic;
                r.hasColor = g.style.hasColor;
                r.color = g.style.color;
                line.runs.push_back(r);
            }
            utf8::Append(line.runs.back().text, g.cp);
            line.runs.back().width += g.advance;
            x += g.advance;
        }
        line.width = x;
        out.width = std::max(out.width, x);
        out.lines.push_back(std::move(line));
        y += out.lines.back().height;
    }
    out.height = y;

    // Must come before alignment, which places the block by the height of the lines kept.
    if (st.truncate) {
        size_t keep = 0;
        for (auto& l : out.lines) {
            // The first line stays even when it is too tall. Three lines of 24 in a height of 50
            // end at 24, 48 and 72, so two are kept.
            if (keep > 0 && l.top + l.height > st.extent.y + 0.01f) break;
            ++keep;
        }
        out.lines.resize(keep);
        out.height = out.lines.empty() ? 0 : out.lines.back().top + out.lines.back().height;
    }

    // Alignment within the rectangle.
    int col = static_cast<int>(st.alignment) % 3, row = static_cast<int>(st.alignment) / 3;
    // Alignment values count row by row in threes: 5 is row 1, column 2, so middle and right. A
    // block of height 48 centred in 100 moves down 26; one taller than the box gets a negative
    // shift and sticks out evenly above and below.
    float dy = row == 0 ? 0 : (row == 1 ? (st.extent.y - out.height) * 0.5f : st.extent.y - out.height);
    for (auto& l : out.lines) {
        // Only the line moves; the x of its runs stays relative to the line's start.
        l.x = col == 0 ? 0 : (col == 1 ? (st.extent.x - l.width) * 0.5f : st.extent.x - l.width);
        l.top += dy;
        l.baseline += dy;
    }
    return out;
}

}  // namespace engine
