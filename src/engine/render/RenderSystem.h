#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class Camera;

// Something drawn among the world's sprites by another service (the animation figures):
// sorted with them by sorting layer, sorting order, then distance (farther first).
struct WorldDrawable {
    int sortingLayerID = 0;
    int sortingOrder = 0;
    float z = 0;
    int layer = 0;           // object layer, for the cameras' culling masks
    uint64_t sequence = 0;   // ties: the earlier made is drawn first
    // Draws through the camera; `clip` is the camera's viewport on the screen.
    std::function<void(const Camera& camera, Renderer& renderer, const Rect& clip)> draw;
};

// Draws the scene once a frame (after LateUpdate): every camera in depth order clears its
// viewport and draws the world's sprite renderers, the animation figures (FigureArt), the
// drawables of the registered sources and the canvases seen through it, sorted by sorting layer, sorting order and distance; then
// the overlay canvases by sorting order. Without a renderer nothing is drawn.
class RenderSystem {
public:
    // Installs the backend (null: none) and its font measures.
    static void SetRenderer(std::unique_ptr<Renderer> renderer);
    static Renderer* renderer();
    // Called by the frame loop at the drawing step; public for tools and tests.
    static void DrawFrame();
    static int framesDrawn();

    using WorldSource = std::function<void(std::vector<WorldDrawable>& out)>;
    // Sources stay registered across engine resets.
    static void AddWorldSource(WorldSource source);

    // Drops the renderer and the frame count (tests).
    static void ResetForTests();
};

}  // namespace engine
