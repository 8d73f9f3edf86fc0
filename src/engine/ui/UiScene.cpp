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
    int sequence = 0;
    // The objects that hold a canvas or have one below them: outside every canvas, only these
    // can lead to anything drawn or touched, so the walk skips the others' subtrees.
    std::unordered_set<const GameObject*> towardsCanvas;
};

std::optional<Rect> WorldRectOf(const RectTransform* rt) {
    return Rect::Enclosing(rt->GetWorldCorners());
}

void Visit(Walk& w, GameObject* go, int batch, float alpha, bool blocks, std::optional<Rect> clip) {
    if (go->IsDestroying() || !go->activeSelf()) return;
    if (batch < 0 && !w.towardsCanvas.count(go)) return;
    // A switched-off canvas shows nothing below it and takes no touches there, nested canvases
    // included (a screen hides its buttons by switching their canvas off).
    if (Canvas* off = go->GetComponent<Canvas>(); off && !off->enabled()) return;
    // Opacity groups on this object.
    for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        if (g->ignoreParentGroups) {
            alpha = g->alpha;
            blocks = g->blocksRaycasts;
        } else {
            alpha *= g->alpha;
            blocks = blocks && g->blocksRaycasts;
        }
    }
    if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) {
        bool root = batch < 0 || c->isRootCanvas();
        if (root) c->UpdateRoot();
        if (root || c->overrideSorting) {
            UiBatch b;
            Canvas* rootCanvas = c->rootCanvas();
            b.canvas = c;
            b.mode = rootCanvas->renderMode;
            b.camera = rootCanvas->EventCamera();
            if (b.mode == RenderMode::ScreenSpaceCamera && !b.camera) b.mode = RenderMode::ScreenSpaceOverlay;
            b.sortingLayerID = c->sortingLayerID;
            b.sortingOrder = c->sortingOrder;
            b.z = go->transform()->position().z;
            b.layer = go->layer;
            b.sequence = w.sequence++;
            if (root) clip.reset();
            w.out.push_back(std::move(b));
            batch = static_cast<int>(w.out.size()) - 1;
        }
    }
    if (batch >= 0) {
        for (auto& comp : go->components()) {
            auto* g = dynamic_cast<Graphic*>(comp.get());
            if (!g || !g->enabled() || g->IsDestroying()) continue;
            auto* rt = go->GetComponent<RectTransform>();
            if (!rt) continue;
            UiElement e;
            e.graphic = g;
            e.groupAlpha = alpha;
            e.blocksRaycasts = blocks;
            e.clip = clip;
            Transform* t = go->transform();
            e.origin = t->TransformPoint({0, 0, 0});
            e.axisX = t->TransformPoint({1, 0, 0}) - e.origin;
            e.axisY = t->TransformPoint({0, 1, 0}) - e.origin;
            w.out[static_cast<size_t>(batch)].elements.push_back(e);
        }
        if (go->GetComponent<RectMask2D>() && go->GetComponent<RectMask2D>()->enabled()) {
            if (auto* rt = go->GetComponent<RectTransform>()) {
                auto r = WorldRectOf(rt);
                clip = clip ? Rect::Intersect(*clip, *r) : *r;
            }
        }
    }
    for (Transform* child : go->transform()->children()) Visit(w, child->gameObject(), batch, alpha, blocks, clip);
}

int BatchRank(const UiBatch& b) { return b.mode == RenderMode::ScreenSpaceOverlay ? 0 : 1; }

}  // namespace

void UiScene::Collect(std::vector<UiBatch>& out) {
    out.clear();
    Walk w{out, 0, {}};
    for (const Canvas* c : Canvas::All())
        for (const Transform* t = c->transform(); t && w.towardsCanvas.insert(t->gameObject()).second; t = t->parent()) {
        }
    for (GameObject* go : World::Objects()) {
        if (go->transform()->parent()) continue;
        Visit(w, go, -1, 1, true, std::nullopt);
    }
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
    const Camera* cam = batch.mode == RenderMode::ScreenSpaceOverlay ? nullptr : batch.camera;
    if (cam && !cam->pixelRect().Contains(screen)) return false;
    Vector3 wp = RectTransformUtility::ScreenToWorldPoint(cam, screen);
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
