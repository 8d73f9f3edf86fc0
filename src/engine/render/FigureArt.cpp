/*
 * Turns an animation player's clip and frame into one placeholder quad for the renderer. PoseOf
 * derives a pose purely from the clip's name and the share of its frames already played, so the
 * same frame gives the same pose and nothing is kept between calls. Draw combines that pose with
 * the look's size and colour and the player's opacity and added colour, carries the corners
 * through the transform and the camera, and submits the quad unless it is invisible or outside the
 * viewport.
 */
#include "engine/render/FigureArt.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/GameObject.h"
#include "engine/world/Camera.h"

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530718f;

// The search is a case-sensitive substring match, so PoseOf lowers the name first and the words
// must be given in lower case.
bool Has(const std::string& name, std::initializer_list<const char*> words) {
    for (const char* w : words)
        if (name.find(w) != std::string::npos) return true;
    return false;
}

PlaceholderShape ShapeOf(FigureShape s) {
    switch (s) {
        case FigureShape::Rectangle: return PlaceholderShape::Rect;
        case FigureShape::RoundRect: return PlaceholderShape::RoundRect;
        case FigureShape::Ellipse: return PlaceholderShape::Ellipse;
        case FigureShape::Triangle: return PlaceholderShape::Triangle;
        case FigureShape::Diamond: return PlaceholderShape::Diamond;
        case FigureShape::Star: return PlaceholderShape::Star;
    }
    // Reached only by a value outside the enumerators, which then falls back to a rectangle.
    return PlaceholderShape::Rect;
}

}  // namespace

FigurePose FigureArt::PoseOf(const SpriteAnimationPlayer& player) {
    FigurePose pose;
    const FigureClip* clip = player.CurrentClip();
    const FigureDefinition* def = player.definition();
    if (!clip || !def) return pose;
    std::string name = clip->name;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const float h = def->LookOf(clip).size.y;
    // Share of the clip played: frame 3 of 12 gives 0.25, where wave peaks at 1. The max keeps a
    // clip with no frames from dividing by zero.
    const float p = static_cast<float>(player.CurrentFrame()) / static_cast<float>(std::max(1, clip->frameCount));
    const float wave = std::sin(kTwoPi * p);
    // The first matching group wins, so the order of these tests decides names holding several
    // words: "attack_hit" skips the damage group and lunges.
    if (Has(name, {"down", "dead", "die", "fall", "lose"})) {
        // The fall reaches 90 degrees at two thirds of the clip and then lies still, while the
        // fade runs on; at p = 0.5 this gives 67.5 degrees and alpha 0.7.
        pose.rotation = 90 * std::min(1.0f, p * 1.5f);
        pose.alpha = 1 - 0.6f * p;
    } else if (Has(name, {"damage", "hurt", "hit", "stagger"}) && !Has(name, {"attack"})) {
        pose.offset.x = -0.08f * h * std::sin(kTwoPi * p * 2);
        // Lit for two frames, then dark for two.
        if (player.CurrentFrame() % 4 < 2) pose.flash = {1, 1, 1, 0.7f};
    } else if (Has(name, {"attack", "special", "skill", "shot", "breath"})) {
        // Half a sine wave: out and back once per clip. With h = 100 the peak at p = 0.5 is 25
        // forward, scale 1.25 by 0.85 and a tilt of -12 degrees.
        float lunge = std::sin(3.14159265f * p);
        pose.offset.x = 0.25f * h * lunge;
        pose.scale = {1 + 0.25f * lunge, 1 - 0.15f * lunge};
        pose.rotation = -12 * lunge;
    } else if (Has(name, {"escape", "runaway"})) {
        pose.rotation = 15;
        pose.offset.x = -0.1f * h * std::fabs(wave);
        pose.offset.y = 0.06f * h * std::fabs(std::sin(kTwoPi * p * 2));
    } else if (Has(name, {"walk", "run", "move"})) {
        pose.offset.y = 0.08f * h * std::fabs(std::sin(kTwoPi * p * 2));
        pose.rotation = 5 * std::sin(kTwoPi * p * 2);
    } else if (Has(name, {"victory", "jump", "joy", "smile", "happy"})) {
        pose.offset.y = 0.3f * h * std::fabs(wave);
        pose.scale = {1 - 0.1f * std::fabs(wave), 1 + 0.1f * std::fabs(wave)};
    } else if (Has(name, {"spawn", "appear", "open"})) {
        // Starts at 0.3 of full size and reaches it at p = 0.83, before the clip ends.
        float s = 0.3f + 0.7f * std::min(1.0f, p * 1.2f);
        pose.scale = {s, s};
    } else if (Has(name, {"wait", "idle", "stand", "sleep", "sit"})) {
        pose.scale = {1 - 0.03f * wave, 1 + 0.05f * wave};
    } else {
        pose.rotation = 6 * wave;
        pose.scale = {1 + 0.05f * wave, 1 - 0.05f * wave};
    }
    return pose;
}

bool FigureArt::Draw(const SpriteAnimationPlayer& player, const Camera& camera, Renderer& renderer, const Rect& viewport) {
    const FigureDefinition* def = player.definition();
    if (!def || !player.visible || player.opacity <= 0.001f) return false;
    const FigureLook& look = def->LookOf(player.CurrentClip());
    FigurePose pose = PoseOf(player);
    Color color = look.color;
    color.a *= std::clamp(player.opacity, 0.0f, 1.0f) * pose.alpha;
    if (color.a <= 0.001f) return false;

    QuadDraw q;
    q.kind = QuadKind::Figure;
    q.shape = ShapeOf(look.shape);
    q.label = look.label.empty() ? def->name : look.label;
    if (player.hasAddedColor()) {
        Color a = player.addedColor();
        switch (player.addedBlend()) {
            case ColorBlend::Normal:
                // Moves the colour towards the added one by the latter's alpha and keeps its own
                // alpha: red 1 towards 0 at alpha 0.25 gives 0.75.
                color = {color.r + (a.r - color.r) * a.a, color.g + (a.g - color.g) * a.a, color.b + (a.b - color.b) * a.a, color.a};
                break;
            case ColorBlend::Additive: q.addColor = a; break;
            case ColorBlend::Subtractive:
                q.addColor = a;
                q.subtract = true;
                break;
        }
    }
    // Both colours are weighted by their alphas before adding, so the sum carries alpha 1: 0.2 at
    // alpha 0.5 plus a flash of 1 at 0.7 gives 0.8. A subtracting quad skips this, since its one
    // flag would make the flash darken.
    if (pose.flash.a > 0 && !q.subtract) {
        q.addColor = {std::min(1.0f, q.addColor.r * q.addColor.a + pose.flash.r * pose.flash.a),
                      std::min(1.0f, q.addColor.g * q.addColor.a + pose.flash.g * pose.flash.a),
                      std::min(1.0f, q.addColor.b * q.addColor.a + pose.flash.b * pose.flash.a), 1};
    }
    q.color = color;

    // The look in the figure's own units (one a pixel), feet at the origin; like a skeleton
    // made at pixel size, a figure is scaled into the world by its transform (the game uses 0.01).
    const float w = look.size.x * pose.scale.x, h = look.size.y * pose.scale.y;
    const float rad = pose.rotation * 3.14159265f / 180;
    const float c = std::cos(rad), s = std::sin(rad);
    Transform* t = player.transform();
    // Stretches, then turns about the feet, then offsets; another order would swing the offset
    // round with the rotation. The unit square is centred on x, with v = 0 at the feet.
    auto at = [&](float u, float v) {
        float x = (u - 0.5f) * w, y = v * h;
        float rx = x * c - y * s + pose.offset.x, ry = x * s + y * c + pose.offset.y;
        Vector3 sp = camera.WorldToScreenPoint(t->TransformPoint({rx, ry, 0}));
        return Vector2{sp.x, sp.y};
    };
    Vector2 o = at(0, 0);
    q.quad = {o, at(1, 0) - o, at(0, 1) - o};
    if (!q.quad.BoundingRect().Overlaps(viewport)) return false;
    q.clip = viewport;
    q.sourceName = &player.gameObject()->name;
    renderer.DrawQuad(q);
    return true;
}

}  // namespace engine
