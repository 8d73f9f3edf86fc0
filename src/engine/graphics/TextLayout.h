#pragma once
#include <string>
#include <vector>

#include "engine/core/Vector.h"
#include "engine/graphics/FontMetrics.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// One stretch of a line in one style. x is from the line's left end.
struct TextRun {
    std::string text;
    float x = 0;
    float width = 0;
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool hasColor = false;  // a rich-text colour replaces the text's own colour
    Color color;
};

// y values are measured downwards from the top of the text's rectangle.
struct TextLine {
    std::vector<TextRun> runs;
    float x = 0;        // left end, from the rectangle's left edge
    float top = 0;
    float height = 0;
    float baseline = 0;
    float width = 0;
};

struct TextLayoutResult {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
};

struct TextSettings {
    std::string text;
    int fontSize = 14;
    FontStyle style = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool truncate = true;
    Vector2 extent;  // the rectangle's size
    bool operator==(const TextSettings&) const = default;
};

// Breaks text into lines and places them: rich-text tags (<b>, <i>, <color=#rrggbb[aa]> or a
// colour name, <size=n>) change the style of what they enclose, unknown or unbalanced tags
// are shown as written; lines wrap at spaces and beside wide (CJK) characters, and "\n"
// always breaks. Truncation drops the lines that do not fit the height, keeping the first.
class TextLayout {
public:
    static TextLayoutResult Build(const TextSettings& settings, FontMetrics& metrics);
    // The text without its rich-text tags.
    static std::string PlainText(const std::string& text);
};

}  // namespace engine
