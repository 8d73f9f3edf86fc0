#pragma once
#include <memory>
#include <string>

#include "engine/render/DrawItems.h"
#include "engine/render/Picture.h"
#include "engine/graphics/FontMetrics.h"

namespace engine {

// A drawing backend. A frame is BeginFrame, clears and draws in painting order, EndFrame; the
// frame's picture stays readable (ReadPixels, SavePng) until the next BeginFrame.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void BeginFrame(int width, int height) = 0;
    virtual void Clear(const Rect& screenArea, Color color) = 0;
    virtual void DrawQuad(const QuadDraw& quad) = 0;
    virtual void DrawText(const TextDraw& text) = 0;
    virtual void EndFrame() = 0;
    // Pixels of a screen rectangle (origin bottom left), clipped to the frame; the picture has
    // the requested size, with black where the rectangle leaves the frame.
    virtual Picture ReadPixels(int x, int y, int width, int height) = 0;
    virtual bool SavePng(const std::string& path) = 0;
    // The font measures matching this backend's drawing (null: keep the approximation).
    virtual std::shared_ptr<FontMetrics> Metrics() { return nullptr; }
};

}  // namespace engine
