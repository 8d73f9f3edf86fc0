#pragma once
#include <string>

#include "engine/tween/ITextTweenTarget.h"
#include "engine/ui/Graphic.h"
#include "engine/graphics/TextLayout.h"

namespace engine {

// A text in a user-interface rectangle, drawn with the game's font (a CJK font, so Japanese
// and Chinese show). Sizes are in canvas units.
class Text : public Graphic, public ITextTweenTarget {
public:
    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    const std::string& GetText() const { return text; }
    void SetText(std::string t) { text = std::move(t); }
    void SetTweenText(const std::string& t) override { text = t; }

    // The lines as laid out in the present rectangle (cached until something changes).
    const TextLayoutResult& Layout() const;
    // Width of the text on one line per "\n" (no wrapping) and the height of its lines.
    Vector2 preferredSize() const override;

private:
    TextSettings Settings(bool forPreferred) const;
    mutable TextSettings cachedSettings_;
    mutable TextLayoutResult cached_;
    mutable unsigned cachedGeneration_ = 0;
};

}  // namespace engine
