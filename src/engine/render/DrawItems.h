#pragma once
#include <optional>
#include <string>

#include "engine/core/Vector.h"
#include "engine/graphics/FillMethod.h"
#include "engine/graphics/PlaceholderShape.h"
#include "engine/graphics/Rect.h"
#include "engine/graphics/TextLayout.h"
#include "engine/world/Sprite.h"

namespace engine {

// Screen pixels, origin at the bottom left: the point (u, v) of a shape's unit square lies at
// origin + u * axisX + v * axisY. Mirroring and rotation live in the axes.
struct ScreenAffine {
    Vector2 origin;
    Vector2 axisX;
    Vector2 axisY;
    Vector2 At(float u, float v) const { return origin + axisX * u + axisY * v; }
    // The box squared to the screen's axes.
    Rect BoundingRect() const;
};

// The part of a filled image that shows.
struct FillSpec {
    bool active = false;
    FillMethod method = FillMethod::Radial360;
    int origin = 0;
    float amount = 1;
    bool clockwise = true;
};

enum class QuadKind { Image, Sprite, Figure, Caret };

// A picture, placeholder shape or plain rectangle over a unit square.
struct QuadDraw {
    QuadKind kind = QuadKind::Image;
    ScreenAffine quad;
    Color color = Color::white();     // multiplied into the picture
    Color addColor = Color::clear();  // added (or, when subtract is set, taken away) after the colour
    bool subtract = false;
    const Sprite* sprite = nullptr;   // null: a plain rectangle
    // Without a sprite picture: the shape to fill and the label on it.
    PlaceholderShape shape = PlaceholderShape::Rect;
    std::string label;
    FillSpec fill;
    std::optional<Rect> clip;         // screen rectangle
    const std::string* sourceName = nullptr;  // the drawing object's name, for recordings
};

// Laid-out text. Layout space has x to the right and y downwards from the text rectangle's
// top left, in canvas units; point (x, y) lies at frame.origin + x * frame.axisX + y * frame.axisY.
struct TextDraw {
    ScreenAffine frame;
    const TextLayoutResult* layout = nullptr;
    Color color = Color::white();
    bool outline = false;
    Color outlineColor = Color::black();
    Vector2 outlineDistance{1, -1};
    std::optional<Rect> clip;
    const std::string* sourceName = nullptr;  // the drawing object's name, for recordings
};

}  // namespace engine
