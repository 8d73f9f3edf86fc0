#include "engine/ui/UiScene.h"

#include <algorithm>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {
namespace {

struct Walk {
    std::vector<UiBatch>& out;
    int sequence = 0;  // batches found so far; the next one is out[sequence]
    // The objects that hold a canvas or have one below them: outside every canvas, only these
    // can lead to anything drawn or touched, so the walk skips the others' subtrees.
    std::unordered_set<const GameObject*>& towardsCanvas;
    bool touchableOnly = false;
};

std::optional<Rect> WorldRectOf(const RectTransform* rt) {
    return Rect::Enclosing(rt->GetWorldCorners());
}

void Visit(Walk& w, GameObject* go, int batch, float alpha, bool blocks, std::optional<Rect> clip) {
    if (go->IsDestroying() || !go->activeSelf()) return;
    if (batch < 0 && !w.towardsCanvas.count(go)) return;
    // One pass over the components finds the canvas, the opacity groups (applied in order),
    // the mask and whether there is anything to draw.
    Canvas* c = nullptr;
    RectTransform* rt = nullptr;
    RectMask2D* mask = nullptr;
    bool hasGraphic = false;
    for (auto& comp : go->components()) {
        if (comp->IsDestroying()) continue;
        if (auto* g = comp->As<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (g->ignoreParentGroups) {
                alpha = g->alpha;
                blocks = g->blocksRaycasts;
            } else {
                alpha *= g->alpha;
                blocks = blocks && g->blocksRaycasts;
            }
        } else if (comp->As<Graphic>()) {
            hasGraphic = true;
        } else if (auto* r = comp->As<RectTransform>()) {
            if (!rt) rt = r;
        } else if (auto* m = comp->As<RectMask2D>()) {
            if (!mask) mask = m;
        } else if (auto* cv = comp->As<Canvas>()) {
            if (!c) c = cv;
        }
    }
    // A switched-off canvas shows nothing below it and takes no touches there, nested canvases
    // included (a screen hides its buttons by switching their canvas off).
    if (c && !c->enabled()) return;
    if (c) {
        bool root = batch < 0 || c->isRootCanvas();
        if (root) c->UpdateRoot();
        if (root || c->overrideSorting) {
            // Batches left from the last walk are refilled, so their element lists keep their room.
            if (static_cast<size_t>(w.sequence) == w.out.size()) w.out.emplace_back();
            UiBatch& b = w.out[static_cast<size_t>(w.sequence)];
            b.elements.clear();
            Canvas* rootCanvas = c->rootCanvas();
            b.canvas = c;
            b.mode = rootCanvas->renderMode;
            b.camera = rootCanvas->EventCamera();
            if (b.mode == RenderMode::ScreenSpaceCamera && !b.camera) b.mode = RenderMode::ScreenSpaceOverlay;
            b.sortingLayerID = c->sortingLayerID;
            b.sortingOrder = c->sortingOrder;
            b.z = go->transform()->position().z;
            b.layer = go->layer;
            b.sequence = w.sequence;
            if (root) clip.reset();
            batch = w.sequence++;
        }
    }
    if (batch >= 0) {
        // Placing a root canvas gives it a RectTransform when it has none.
        if (!rt && c) rt = go->GetComponent<RectTransform>();
        bool placed = false;
        Vector3 origin, axisX, axisY;
        for (auto& comp : go->components()) {
            if (!hasGraphic) break;
            auto* g = comp->As<Graphic>();
            if (!g || !g->enabled() || g->IsDestroying() || !rt) continue;
            if (w.touchableOnly && (!g->raycastTarget || !blocks)) continue;
            if (!placed) {
                Transform* t = go->transform();
                origin = t->TransformPoint({0, 0, 0});
                axisX = t->TransformPoint({1, 0, 0}) - origin;
                axisY = t->TransformPoint({0, 1, 0}) - origin;
                placed = true;
            }
            UiElement e;
            e.graphic = g;
            e.groupAlpha = alpha;
            e.blocksRaycasts = blocks;
            e.clip = clip;
            e.origin = origin;
            e.axisX = axisX;
            e.axisY = axisY;
            w.out[static_cast<size_t>(batch)].elements.push_back(e);
        }
        if (mask && mask->enabled() && rt) {
            auto r = WorldRectOf(rt);
            clip = clip ? Rect::Intersect(*clip, *r) : *r;
        }
    }
    for (Transform* child : go->transform()->children()) Visit(w, child->gameObject(), batch, alpha, blocks, clip);
}

int BatchRank(const UiBatch& b) { return b.mode == RenderMode::ScreenSpaceOverlay ? 0 : 1; }

}  // namespace

void UiScene::Collect(std::vector<UiBatch>& out, bool touchableOnly) {
    // Kept for their room; the walk does not nest.
    static std::unordered_set<const GameObject*> towardsCanvas;
    static std::vector<GameObject*> roots;
    towardsCanvas.clear();
    roots.clear();
    Walk w{out, 0, towardsCanvas, touchableOnly};
    for (const Canvas* c : Canvas::All()) {
        for (const Transform* t = c->transform(); t && w.towardsCanvas.insert(t->gameObject()).second; t = t->parent())
            if (!t->parent()) roots.push_back(t->gameObject());
    }
    // Only the roots above a canvas lead anywhere; they are walked in the world's order of
    // objects, which is their creation order.
    std::sort(roots.begin(), roots.end(),
              [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    for (GameObject* go : roots) Visit(w, go, -1, 1, true, std::nullopt);
    out.resize(static_cast<size_t>(w.sequence));
}

std::vector<const UiBatch*> UiScene::TouchOrder(const std::vector<UiBatch>& batches) {
    std::vector<const UiBatch*> order;
    for (auto& b : batches) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](const UiBatch* a, const UiBatch* b) {
        if (BatchRank(*a) != BatchRank(*b)) return BatchRank(*a) < BatchRank(*b);
        if (a->mode != RenderMode::ScreenSpaceOverlay) {
            float da = a->camera ? a->camera->depth : 0, db = b->camera ? b->camera->depth : 0;
            if (da != db) return da > db;
        }
        if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID > b->sortingLayerID;
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
        if (a->mode != RenderMode::ScreenSpaceOverlay && a->z != b->z) return a->z < b->z;
        return a->sequence > b->sequence;
    });
    return order;
}

bool UiScene::Hits(const UiBatch& batch, const UiElement& e, Vector2 screen) {
    auto wp = WorldPointOf(batch, screen);
    return wp && HitsAt(e, *wp);
}

std::optional<Vector3> UiScene::WorldPointOf(const UiBatch& batch, Vector2 screen) {
    const Camera* cam = batch.mode == RenderMode::ScreenSpaceOverlay ? nullptr : batch.camera;
    if (cam && !cam->pixelRect().Contains(screen)) return std::nullopt;
    return RectTransformUtility::ScreenToWorldPoint(cam, screen);
}

bool UiScene::HitsAt(const UiElement& e, Vector3 wp) {
    if (e.clip && !(wp.x >= e.clip->xMin() && wp.x <= e.clip->xMax() && wp.y >= e.clip->yMin() && wp.y <= e.clip->yMax()))
        return false;
    // Solve wp = origin + u * axisX + v * axisY in x and y.
    float a = e.axisX.x, b = e.axisY.x, c = e.axisX.y, d = e.axisY.y;
    float det = a * d - b * c;
    if (det == 0) return false;
    float px = wp.x - e.origin.x, py = wp.y - e.origin.y;
    float u = (d * px - b * py) / det, v = (-c * px + a * py) / det;
    auto* rt = e.graphic->rectTransform();
    if (!rt) return false;
    Rect r = rt->rect();
    return u >= r.xMin() && u <= r.xMax() && v >= r.yMin() && v <= r.yMax();
}

}  // namespace engine
