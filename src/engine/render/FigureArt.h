#pragma once
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

class SpriteAnimationPlayer;

// How a figure stands in its present frame, relative to its resting look: moved (in its own
// pixels), turned (degrees, about its feet), stretched, and flashed with an added colour.
struct FigurePose {
    Vector2 offset;
    float rotation = 0;
    Vector2 scale{1, 1};
    float alpha = 1;
    Color flash = Color::clear();
};

// Placeholder art of animation figures: the figure's shape, colour, size and label from its
// definition (or the playing clip's own look), standing on its Transform's position (its feet), in a pose that follows the
// clip and frame shown, so plays, loops and pauses are visible. The clip's name picks the
// motion: walk/run/move bob along, attack/hit/special/skill lunge and squash, damage/hurt
// flash, down/dead/die/fall topple and fade, escape/run away lean, wait/idle/stand breathe,
// victory/jump/joy/smile hop, spawn/appear grow in; any other clip sways gently.
class FigureArt {
public:
    static FigurePose PoseOf(const SpriteAnimationPlayer& player);
    // Draws one figure through a camera; false when there was nothing to draw.
    static bool Draw(const SpriteAnimationPlayer& player, const Camera& camera, Renderer& renderer, const Rect& viewport);
};

}  // namespace engine
