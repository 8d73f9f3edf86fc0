#pragma once
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// What one draw call drew, as the null backend keeps it.
struct DrawRecord {
    enum class Kind { Clear, Quad, Text } kind = Kind::Quad;
    QuadKind quadKind = QuadKind::Image;
    std::string object;   // the drawn object's name
    Rect bounds;          // screen pixels, origin bottom left
    Color color;
    Color addColor = Color::clear();
    bool subtract = false;
    std::string sprite;   // sprite name
    PlaceholderShape shape = PlaceholderShape::Rect;
    std::string label;
    std::string text;     // the laid-out lines joined by "\n"
    FillSpec fill;
    bool mirroredX = false;  // the quad's x axis points left
    std::optional<Rect> clip;
};

// Draws nothing; keeps the draw calls of the latest frame (headless runs and tests).
class NullRenderer : public Renderer {
public:
    void BeginFrame(int width, int height) override;
    void Clear(const Rect& screenArea, Color color) override;
    void DrawQuad(const QuadDraw& quad) override;
    void DrawText(const TextDraw& text) override;
    void EndFrame() override { ++frames_; }
    Picture ReadPixels(int x, int y, int width, int height) override;
    bool SavePng(const std::string&) override { return false; }

    const std::vector<DrawRecord>& records() const { return records_; }
    // The first record of an object (of a kind, when given); null when it was not drawn.
    const DrawRecord* Find(const std::string& object) const;
    const DrawRecord* Find(const std::string& object, DrawRecord::Kind kind) const;
    // Painting order of an object's first record; -1 when absent.
    int IndexOf(const std::string& object) const;
    int frames() const { return frames_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    std::vector<DrawRecord> records_;
    int frames_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
