/*
 * Turns draw calls into records instead of pixels. BeginFrame empties the list, the clear and draw
 * calls append to it in painting order, and the lookups scan it from the front. Records stay
 * available after EndFrame, until the next BeginFrame.
 */
#include "engine/render/null/NullRenderer.h"

#include <algorithm>

namespace engine {

void NullRenderer::BeginFrame(int width, int height) {
    // Pointers handed out by Find end here, and may also end when a later draw call makes the list
    // grow.
    records_.clear();
    width_ = width;
    height_ = height;
}

void NullRenderer::Clear(const Rect& area, Color color) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Clear;
    r.bounds = area;
    r.color = color;
    records_.push_back(std::move(r));
}

void NullRenderer::DrawQuad(const QuadDraw& q) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Quad;
    r.quadKind = q.kind;
    r.object = q.sourceName ? *q.sourceName : "";
    r.bounds = q.quad.BoundingRect();
    r.color = q.color;
    r.addColor = q.addColor;
    r.subtract = q.subtract;
    r.sprite = q.sprite ? q.sprite->name : "";
    // A sprite's own shape and label take the place of the quad's, as they do when SdlRenderer
    // draws a sprite whose picture is missing.
    r.shape = q.sprite ? q.sprite->shape : q.shape;
    r.label = q.sprite ? q.sprite->label : q.label;
    r.fill = q.fill;
    r.mirroredX = q.quad.axisX.x < 0;
    r.clip = q.clip;
    records_.push_back(std::move(r));
}

void NullRenderer::DrawText(const TextDraw& t) {
    DrawRecord r;
    r.kind = DrawRecord::Kind::Text;
    r.object = t.sourceName ? *t.sourceName : "";
    r.color = t.color;
    r.clip = t.clip;
    // Without a layout the record is still added, with empty text and default bounds.
    if (t.layout) {
        for (size_t i = 0; i < t.layout->lines.size(); ++i) {
            if (i) r.text += "\n";
            for (auto& run : t.layout->lines[i].runs) r.text += run.text;
        }
        if (!t.layout->lines.empty()) {
            // The reversed starting limits let the first line set all four edges.
            float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
            for (auto& l : t.layout->lines) {
                x0 = std::min(x0, l.x);
                x1 = std::max(x1, l.x + l.width);
                y0 = std::min(y0, l.top);
                y1 = std::max(y1, l.top + l.height);
            }
            ScreenAffine box{t.frame.At(x0, y0), t.frame.axisX * (x1 - x0), t.frame.axisY * (y1 - y0)};
            r.bounds = box.BoundingRect();
        }
    }
    records_.push_back(std::move(r));
}

Picture NullRenderer::ReadPixels(int, int, int width, int height) { return Picture(width, height); }

const DrawRecord* NullRenderer::Find(const std::string& object) const {
    for (auto& r : records_)
        if (r.object == object && r.kind != DrawRecord::Kind::Clear) return &r;
    return nullptr;
}

const DrawRecord* NullRenderer::Find(const std::string& object, DrawRecord::Kind kind) const {
    for (auto& r : records_)
        if (r.object == object && r.kind == kind) return &r;
    return nullptr;
}

// The position counts Clear records as well, though they cannot match, so it can be used as an
// index into records().
int NullRenderer::IndexOf(const std::string& object) const {
    for (size_t i = 0; i < records_.size(); ++i)
        if (records_[i].object == object && records_[i].kind != DrawRecord::Kind::Clear) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
