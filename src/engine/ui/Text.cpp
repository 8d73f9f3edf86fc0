/*
 * Copies the text's fields into a TextSettings and has TextLayout build the lines. Layout keeps
 * its last result, while preferredSize builds anew on each call.
 */
#include "engine/ui/Text.h"

#include "engine/ui/RectTransform.h"

namespace engine {

TextSettings Text::Settings(bool forPreferred) const {
    TextSettings s;
    s.text = text;
    s.fontSize = fontSize;
    s.style = fontStyle;
    s.lineSpacing = lineSpacing;
    s.alignment = alignment;
    s.richText = supportRichText;
    // Measuring the preferred size must not let the present rectangle wrap or cut the text.
    s.wrap = !forPreferred && horizontalOverflow == HorizontalWrapMode::Wrap;
    s.truncate = !forPreferred && verticalOverflow == VerticalWrapMode::Truncate;
    if (auto* rt = rectTransform()) s.extent = rt->size();
    return s;
}

const TextLayoutResult& Text::Layout() const {
    TextSettings s = Settings(false);
    // Public fields change without notice, so the settings are compared whole; the generation
    // catches changed font metrics under equal settings.
    if (cachedGeneration_ != FontMetrics::Generation() || !(s == cachedSettings_)) {
        cached_ = TextLayout::Build(s, FontMetrics::Current());
        cachedSettings_ = std::move(s);
        cachedGeneration_ = FontMetrics::Generation();
    }
    return cached_;
}

Vector2 Text::preferredSize() const {
    TextLayoutResult r = TextLayout::Build(Settings(true), FontMetrics::Current());
    return {r.width, r.height};
}

}  // namespace engine
