/*
 * Creates user-interface objects from a few shared steps. Rect and Fill make the bare rectangle,
 * Picture and Label put a graphic on one, and the button and slider builders combine these. Each
 * call creates new objects under the given parent and returns the component the caller is likely
 * to adjust or link.
 */
#include "game/screens/ScreenUi.h"

#include "engine/world/SpriteLibrary.h"

using engine::Color;
using engine::Vector2;

engine::RectTransform* ScreenUi::Rect(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return rt;
}

engine::RectTransform* ScreenUi::Fill(engine::Transform* parent, const std::string& name) {
    auto* rt = engine::GameObject::Create(name, parent)->AddComponent<engine::RectTransform>();
    rt->Stretch();
    return rt;
}

engine::Image* ScreenUi::Picture(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                                 Color color, engine::SpritePtr sprite) {
    auto* image = Rect(parent, name, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->color = color;
    image->sprite = std::move(sprite);
    return image;
}

// Labels never take touches, so a caption does not block the button under it.
engine::Text* ScreenUi::Label(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                              const std::string& text, int fontSize, Color color, engine::TextAnchor alignment) {
    auto* t = Rect(parent, name, pos, size)->gameObject()->AddComponent<engine::Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->raycastTarget = false;
    return t;
}

// The Image is both the look and the touch surface, so it must keep its raycast target on. The
// caption is a child of the same size, which is how callers can find it again.
engine::Button* ScreenUi::PushButton(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size,
                                     Color color, engine::SpritePtr sprite, const std::string& caption, int fontSize,
                                     Color captionColor) {
    engine::Image* face = Picture(parent, name, pos, size, color, std::move(sprite));
    auto* button = face->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(face);
    if (!caption.empty())
        Label(face->transform(), "Caption", {0, 0}, size, caption, fontSize, captionColor);
    return button;
}

// Only the track takes touches; fill and knob have theirs turned off so that presses land on the
// slider's own object. Fill and handle each sit in a stretched area below the track, the handle
// later and therefore in front.
engine::Slider* ScreenUi::VolumeSlider(engine::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
    engine::Image* track = Picture(parent, name, pos, size, Color(0.22f, 0.16f, 0.28f, 1));
    auto* slider = track->gameObject()->AddComponent<engine::Slider>();
    slider->SetTargetGraphic(track);
    engine::RectTransform* area = Fill(track->transform(), "Fill Area");
    engine::RectTransform* fill = Fill(area->transform(), "Fill");
    auto* fillImage = fill->gameObject()->AddComponent<engine::Image>();
    fillImage->color = Color(0.95f, 0.64f, 0.2f, 1);
    fillImage->raycastTarget = false;
    // No extra size beyond the anchors, so the fill's extent comes from the slider alone.
    fill->sizeDelta = {0, 0};
    slider->SetFillRect(fill);
    engine::RectTransform* handleArea = Fill(track->transform(), "Handle Slide Area");
    engine::RectTransform* handle = Rect(handleArea->transform(), "Handle", {0, 0}, {0, 0});
    // For a track 30 high this gives a width of 44 and a height of 30 + 14 = 44, a square knob.
    handle->sizeDelta = {size.y + 14, 14};  // a column of the track: as high as the track plus 14
    auto* knob = handle->gameObject()->AddComponent<engine::Image>();
    knob->color = Color(1, 0.95f, 0.85f, 1);
    knob->raycastTarget = false;
    slider->SetHandleRect(handle);
    return slider;
}

engine::Canvas* ScreenUi::NestedCanvas(engine::Transform* parent, const std::string& name, int sortingLayerID,
                                       int sortingOrder) {
    engine::RectTransform* rt = Fill(parent, name);
    auto* canvas = rt->gameObject()->AddComponent<engine::Canvas>();
    // Without this the canvas would follow its parent's sorting and the two values below would
    // have no effect.
    canvas->overrideSorting = true;
    canvas->sortingLayerID = sortingLayerID;
    canvas->sortingOrder = sortingOrder;
    return canvas;
}

// A null result can go straight to Picture or PushButton, which then show a plain coloured
// rectangle.
engine::SpritePtr ScreenUi::Sprite(const std::string& set, const std::string& name) {
    return engine::SpriteLibrary::Get(set, name);
}
