/*
 * Draws one frame by gathering everything visible into a single list, sorting it once and
 * replaying it for each camera. Sprites, figures, source drawables and canvases seen through
 * cameras share that list, so they can interleave; overlay canvases are kept apart and drawn last,
 * straight in screen pixels. The Draw functions turn an entry into quads or text in screen space
 * and hand them to the renderer. One shared State holds the renderer, the sources and the
 * per-frame lists that the sorted entries point into. SetRenderer must run first, as it also hooks
 * drawing into the frame loop.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SpriteAnimationPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/render/FigureArt.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/SpriteMask.h"
#include "engine/world/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiScene.h"

namespace engine {
namespace {

// batches and drawables are refilled each frame but kept here, so their storage outlives the
// pointers that DrawFrame takes into them.
struct State {
    std::unique_ptr<Renderer> renderer;
    bool hooked = false;
    int frames = 0;
    std::vector<RenderSystem::WorldSource> sources;
    std::vector<UiBatch> batches;
    std::vector<WorldDrawable> drawables;
};
// Built on first use, so a source can be registered during static initialisation without depending
// on the order of globals.
State& S() {
    static State s;
    return s;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// World to screen through a camera; overlay canvases (no camera) use screen pixels as world units.
struct View {
    const Camera* camera;
    Vector2 operator()(Vector3 w) const {
        if (!camera) return {w.x, w.y};
        Vector3 s = camera->WorldToScreenPoint(w);
        return {s.x, s.y};
    }
};

// Without a clip of its own an element is still bound to the viewport, so the result always holds
// a rectangle, possibly an empty one.
std::optional<Rect> ScreenClip(const View& view, const std::optional<Rect>& worldClip, const Rect& viewport) {
    if (!worldClip) return viewport;
    Vector2 a = view({worldClip->xMin(), worldClip->yMin(), 0}), b = view({worldClip->xMax(), worldClip->yMax(), 0});
    // A camera can swap the order of the corners on screen, so minimum and maximum are taken again
    // after projection.
    Rect r = Rect::MinMaxRect(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    return Rect::Intersect(r, viewport);
}

void DrawImage(Renderer& r, const View& view, const UiElement& e, Image& img, Color color, const std::optional<Rect>& clip) {
    auto* rt = img.rectTransform();
    Rect rect = rt->rect();
    // The height checks keep both ratios below from dividing by zero.
    if (img.preserveAspect && img.sprite && img.sprite->size.y > 0 && rect.height > 0) {
        float sa = img.sprite->size.x / img.sprite->size.y, ra = rect.width / rect.height;
        // The rectangle is too wide for the sprite, so it is narrowed and centred: a 100 by 50
        // sprite in a 300 by 100 rectangle gets width 200 and moves right by 50. The other branch
        // does the same for height.
        if (ra > sa) {
            float w = rect.height * sa;
            rect.x += (rect.width - w) * 0.5f;
            rect.width = w;
        } else if (ra < sa && sa > 0) {
            float h = rect.width / sa;
            rect.y += (rect.height - h) * 0.5f;
            rect.height = h;
        }
    }
    auto local = [&](float x, float y) { return e.origin + e.axisX * x + e.axisY * y; };
    QuadDraw q;
    q.kind = QuadKind::Image;
    Vector2 o = view(local(rect.x, rect.y));
    // The axes are differences of projected corners, so the element's rotation, scale and
    // mirroring pass into the quad without separate handling.
    q.quad = {o, view(local(rect.xMax(), rect.y)) - o, view(local(rect.x, rect.yMax())) - o};
    q.color = color;
    q.sprite = img.sprite.get();
    if (img.type == ImageType::Filled) {
        q.fill.active = true;
        q.fill.method = img.fillMethod;
        q.fill.origin = img.fillOrigin;
        q.fill.amount = std::clamp(img.fillAmount, 0.0f, 1.0f);
        q.fill.clockwise = img.fillClockwise;
        // An empty fill submits nothing at all.
        if (q.fill.amount <= 0) return;
    }
    q.clip = clip;
    q.sourceName = &img.gameObject()->name;
    r.DrawQuad(q);
}

void DrawTextElement(Renderer& r, const View& view, const UiElement& e, Text& text, Color color, float groupAlpha,
                     const std::optional<Rect>& clip) {
    auto* rt = text.rectTransform();
    Rect rect = rt->rect();
    const TextLayoutResult& layout = text.Layout();
    auto local = [&](float x, float y) { return e.origin + e.axisX * x + e.axisY * y; };
    TextDraw t;
    // Layout y runs downwards while the rectangle's y runs upwards, so the frame starts at the top
    // left corner and its y axis is one unit down. Unit steps let layout coordinates be used
    // directly as multiples of the axes.
    Vector2 o = view(local(rect.x, rect.yMax()));
    t.frame = {o, view(local(rect.x + 1, rect.yMax())) - o, view(local(rect.x, rect.yMax() - 1)) - o};
    t.layout = &layout;
    t.color = color;
    if (auto* outline = text.GetComponent<Outline>(); outline && outline->enabled()) {
        t.outline = true;
        Color oc = outline->effectColor;
        // color.a already contains the group's alpha. Without useGraphicAlpha the group's alpha is
        // applied alone, so the outline still fades with its group but ignores the text's own
        // transparency.
        oc.a *= outline->useGraphicAlpha ? color.a : groupAlpha;
        t.outlineColor = oc;
        t.outlineDistance = outline->effectDistance;
    }
    t.clip = clip;
    t.sourceName = &text.gameObject()->name;
    // Only the text is skipped when there are no lines; an empty input field still needs its caret
    // below.
    if (!layout.lines.empty()) r.DrawText(t);

    // The caret of a focused input field showing this text.
    auto* field = text.gameObject()->GetComponentInParent<InputField>();
    // A field may have other texts beneath it, so only the one it edits gets the caret.
    if (!field || field->textComponent() != &text || !field->caretVisible()) return;
    // Defaults for empty text: the caret stands at the rectangle's top left, one line high.
    // Otherwise it stands at the end of the last line.
    float x = 0, top = 0, h = FontMetrics::Current().LineHeight(text.fontSize);
    if (!layout.lines.empty()) {
        const TextLine& l = layout.lines.back();
        x = l.x + l.width;
        top = l.top;
        h = l.height;
    }
    QuadDraw c;
    c.kind = QuadKind::Caret;
    // The quad starts at the line's bottom and rises by h, two canvas units wide. With top = 40
    // and h = 20 it runs from y = 60 up to 40.
    c.quad = {t.frame.At(x, top + h), t.frame.axisX * 2, t.frame.axisY * -h};
    c.color = field->caretColor;
    c.clip = clip;
    c.sourceName = &field->gameObject()->name;
    r.DrawQuad(c);
}

void DrawBatch(Renderer& r, const UiBatch& b, const Camera* cam, const Rect& viewport) {
    View view{cam};
    for (const UiElement& e : b.elements) {
        Graphic* g = e.graphic;
        // Tint and group alpha multiply in, so a zero in either hides the element before any clip
        // or layout work is done.
        Color c = Multiply(g->color, g->tint());
        c.a *= e.groupAlpha;
        if (c.a <= 0.001f) continue;
        auto clip = ScreenClip(view, e.clip, viewport);
        if (clip && (clip->width <= 0 || clip->height <= 0)) continue;
        // A graphic that is neither an Image nor a Text draws nothing here.
        if (auto* img = dynamic_cast<Image*>(g)) DrawImage(r, view, e, *img, c, clip);
        else if (auto* text = dynamic_cast<Text*>(g)) DrawTextElement(r, view, e, *text, c, e.groupAlpha, clip);
    }
}

void DrawSprite(Renderer& r, const Camera& cam, SpriteRenderer& sr, const Rect& viewport, const std::optional<Rect>& maskClip) {
    const Sprite& sp = *sr.sprite;
    if (sr.color.a <= 0.001f) return;
    Bounds b = sp.bounds();
    Vector3 mn = b.min(), mx = b.max();
    float w = mx.x - mn.x, h = mx.y - mn.y;
    // A flip starts at the opposite edge and runs backwards: for x from -2 to 2, flipX gives x0 =
    // 2 and dx = -4. The quad covers the same box with the picture mirrored.
    float x0 = sr.flipX ? mx.x : mn.x, y0 = sr.flipY ? mx.y : mn.y;
    float dx = sr.flipX ? -w : w, dy = sr.flipY ? -h : h;
    Transform* t = sr.transform();
    View view{&cam};
    Vector2 o = view(t->TransformPoint({x0, y0, 0}));
    QuadDraw q;
    q.kind = QuadKind::Sprite;
    q.quad = {o, view(t->TransformPoint({x0 + dx, y0, 0})) - o, view(t->TransformPoint({x0, y0 + dy, 0})) - o};
    if (!q.quad.BoundingRect().Overlaps(viewport)) return;
    q.color = sr.color;
    q.sprite = &sp;
    q.clip = viewport;
    // A sprite that shows only inside masks disappears when the camera sees no mask; with the
    // other settings it is clipped to the viewport alone.
    if (sr.maskInteraction == SpriteMaskInteraction::VisibleInsideMask) {
        if (!maskClip) return;
        q.clip = Rect::Intersect(*maskClip, viewport);
        if (q.clip->width <= 0 || q.clip->height <= 0) return;
    }
    q.sourceName = &sr.gameObject()->name;
    r.DrawQuad(q);
}

// One entry of the draw list: the sort keys, the object layer for camera culling, and exactly one
// of the four pointers set to tell what to draw.
struct Item {
    int sortingLayer = 0;
    int sortingOrder = 0;
    float z = 0;
    uint64_t sequence = 0;
    int layer = 0;
    SpriteRenderer* sprite = nullptr;
    SpriteAnimationPlayer* figure = nullptr;
    const UiBatch* batch = nullptr;
    const WorldDrawable* drawable = nullptr;
};

// Sorting layer outranks sorting order, which outranks depth. Larger z counts as farther and comes
// first, so nearer things paint over it; equal depths fall back to sequence, which keeps the order
// steady from frame to frame.
bool Before(const Item& a, const Item& b) {
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer < b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.z != b.z) return a.z > b.z;
    return a.sequence < b.sequence;
}

}  // namespace

void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
    auto& s = S();
    s.renderer = std::move(renderer);
    // The measures change together with the renderer, so text is measured by the backend that
    // draws it.
    FontMetrics::Install(s.renderer ? s.renderer->Metrics() : nullptr);
    // The hooks are added once, however often the renderer is replaced; a second Draw hook would
    // draw every frame twice. They look up the shared state when they run, so they follow later
    // changes.
    if (!s.hooked) {
        s.hooked = true;
        Engine::AddPhaseHook(FramePhase::Draw, [] { DrawFrame(); });
        Engine::AddResetHook([] { ResetForTests(); });
    }
}

Renderer* RenderSystem::renderer() { return S().renderer.get(); }
int RenderSystem::framesDrawn() { return S().frames; }

void RenderSystem::AddWorldSource(WorldSource source) { S().sources.push_back(std::move(source)); }

// Leaves sources and hooked alone: the sources are meant to survive, and clearing the flag would
// let the next SetRenderer register its hooks again.
void RenderSystem::ResetForTests() {
    auto& s = S();
    s.renderer.reset();
    s.frames = 0;
    s.batches.clear();
    s.drawables.clear();
    FontMetrics::Install(nullptr);
}

void RenderSystem::DrawFrame() {
    auto& s = S();
    // Without a renderer the frame is not counted either, and the sources are not called.
    if (!s.renderer) return;
    Renderer& r = *s.renderer;
    const float W = static_cast<float>(Screen::width), H = static_cast<float>(Screen::height);
    const Rect screen{0, 0, W, H};
    r.BeginFrame(Screen::width, Screen::height);
    r.Clear(screen, Color::black());

    UiScene::Collect(s.batches);
    // Sources append to the list, so last frame's entries must go first.
    s.drawables.clear();
    for (auto& src : s.sources) src(s.drawables);

    std::vector<Item> world;
    std::vector<SpriteMask*> masks;
    for (GameObject* go : World::Objects()) {
        if (go->IsDestroying() || !go->activeInHierarchy()) continue;
        for (auto& comp : go->components()) {
            if (auto* sr = dynamic_cast<SpriteRenderer*>(comp.get())) {
                // A renderer without a sprite is left out here, which lets DrawSprite dereference
                // it unchecked.
                if (!sr->enabled() || !sr->sprite) continue;
                Item it;
                it.sortingLayer = sr->sortingLayerID;
                it.sortingOrder = sr->sortingOrder;
                it.z = go->transform()->position().z;
                it.sequence = sr->GetInstanceID();
                it.layer = go->layer;
                it.sprite = sr;
                world.push_back(it);
            } else if (auto* fig = dynamic_cast<SpriteAnimationPlayer*>(comp.get())) {
                if (!fig->enabled() || !fig->visible || !fig->definition()) continue;
                Item it;
                it.sortingLayer = fig->sortingLayerID;
                it.sortingOrder = fig->sortingOrder;
                it.z = go->transform()->position().z;
                it.sequence = fig->GetInstanceID();
                it.layer = go->layer;
                it.figure = fig;
                world.push_back(it);
            } else if (auto* m = dynamic_cast<SpriteMask*>(comp.get())) {
                if (m->enabled()) masks.push_back(m);
            }
        }
    }
    // Entries point into s.drawables, and below into s.batches, so neither vector may grow or be
    // cleared until the cameras and overlays are done.
    for (auto& d : s.drawables) {
        Item it;
        it.sortingLayer = d.sortingLayerID;
        it.sortingOrder = d.sortingOrder;
        it.z = d.z;
        it.sequence = d.sequence;
        it.layer = d.layer;
        it.drawable = &d;
        world.push_back(it);
    }
    std::vector<const UiBatch*> overlay;
    // Overlay canvases belong to no camera, so they stay out of the shared list and cannot be
    // covered by the world.
    for (auto& b : s.batches) {
        if (b.mode == RenderMode::ScreenSpaceOverlay) {
            overlay.push_back(&b);
            continue;
        }
        Item it;
        it.sortingLayer = b.sortingLayerID;
        it.sortingOrder = b.sortingOrder;
        it.z = b.z;
        it.sequence = b.canvas->GetInstanceID();
        it.layer = b.layer;
        it.batch = &b;
        world.push_back(it);
    }
    // No sort key depends on the camera, so one sort serves all of them.
    std::stable_sort(world.begin(), world.end(), Before);

    for (Camera* cam : Camera::allCameras()) {
        Rect vp = Rect::Intersect(cam->pixelRect(), screen);
        if (vp.width <= 0 || vp.height <= 0) continue;
        // With other clear flags, whatever earlier cameras drew in this area stays beneath.
        if (cam->clearFlags == CameraClearFlags::SolidColor) r.Clear(vp, cam->backgroundColor);
        // All masks this camera draws merge into one enclosing screen rectangle: masks over x 0 to
        // 100 and 200 to 300 give 0 to 300. It stays unset when there are none, which DrawSprite
        // checks.
        std::optional<Rect> maskClip;
        for (SpriteMask* m : masks) {
            if (!cam->DrawsLayer(m->gameObject()->layer)) continue;
            Bounds b = m->bounds();
            Vector3 a = cam->WorldToScreenPoint(b.min()), c = cam->WorldToScreenPoint(b.max());
            Rect mr = Rect::MinMaxRect(std::min(a.x, c.x), std::min(a.y, c.y), std::max(a.x, c.x), std::max(a.y, c.y));
            maskClip = maskClip ? Rect::MinMaxRect(std::min(maskClip->xMin(), mr.xMin()), std::min(maskClip->yMin(), mr.yMin()),
                                                   std::max(maskClip->xMax(), mr.xMax()), std::max(maskClip->yMax(), mr.yMax()))
                                : mr;
        }
        for (const Item& it : world) {
            if (!cam->DrawsLayer(it.layer)) continue;
            if (it.sprite) {
                DrawSprite(r, *cam, *it.sprite, vp, maskClip);
            } else if (it.figure) {
                FigureArt::Draw(*it.figure, *cam, r, vp);
            } else if (it.drawable) {
                if (it.drawable->draw) it.drawable->draw(*cam, r, vp);
            } else if (it.batch) {
                const UiBatch& b = *it.batch;
                // A camera-space canvas shows only through its own camera, while other canvases in
                // the list appear in every camera that draws their layer.
                if (b.mode == RenderMode::ScreenSpaceCamera && b.camera != cam) continue;
                DrawBatch(r, b, cam, vp);
            }
        }
    }

    // Overlays have no depth to compare, so ties in layer and order go straight to the batch's
    // sequence.
    std::stable_sort(overlay.begin(), overlay.end(), [](const UiBatch* a, const UiBatch* b) {
        if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID < b->sortingLayerID;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence < b->sequence;
    });
    // The null camera makes View pass coordinates through unchanged, as overlay units are already
    // screen pixels.
    for (const UiBatch* b : overlay) DrawBatch(r, *b, nullptr, screen);
    r.EndFrame();
    ++s.frames;
}

}  // namespace engine
