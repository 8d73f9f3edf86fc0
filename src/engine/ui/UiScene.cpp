#include "engine/ui/UiScene.h"

#include <algorithm>
#include <bit>
#include <unordered_set>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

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

bool InsideClip(const std::optional<Rect>& clip, Vector3 wp) {
    return !clip || (wp.x >= clip->xMin() && wp.x <= clip->xMax() && wp.y >= clip->yMin() && wp.y <= clip->yMax());
}

// Whether a world point falls on an element placed as `e` with the local rectangle `r`.
bool InRect(const UiElement& e, Vector3 wp, const Rect& r) {
    // Solve wp = origin + u * axisX + v * axisY in x and y.
    float a = e.axisX.x, b = e.axisY.x, c = e.axisX.y, d = e.axisY.y;
    float det = a * d - b * c;
    if (det == 0) return false;
    float px = wp.x - e.origin.x, py = wp.y - e.origin.y;
    float u = (d * px - b * py) / det, v = (-c * px + a * py) / det;
    return u >= r.xMin() && u <= r.xMax() && v >= r.yMin() && v <= r.yMax();
}

int BatchRank(const UiBatch& b) { return b.mode == RenderMode::ScreenSpaceOverlay ? 0 : 1; }

bool TouchedBefore(const UiBatch* a, const UiBatch* b) {
    if (BatchRank(*a) != BatchRank(*b)) return BatchRank(*a) < BatchRank(*b);
    if (a->mode != RenderMode::ScreenSpaceOverlay) {
        float da = a->camera ? a->camera->depth : 0, db = b->camera ? b->camera->depth : 0;
        if (da != db) return da > db;
    }
    if (a->sortingLayerID != b->sortingLayerID) return a->sortingLayerID > b->sortingLayerID;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder > b->sortingOrder;
    if (a->mode != RenderMode::ScreenSpaceOverlay && a->z != b->z) return a->z < b->z;
    return a->sequence > b->sequence;
}

// The batches in touch order into `order`: a stable insertion sort (there are only a few
// batches), which keeps the order any stable sort gives, without a buffer to allocate.
void OrderForTouch(const std::vector<UiBatch>& batches, std::vector<const UiBatch*>& order) {
    order.clear();
    for (const UiBatch& b : batches) {
        order.push_back(&b);
        for (size_t i = order.size() - 1; i > 0 && TouchedBefore(order[i], order[i - 1]); --i) std::swap(order[i], order[i - 1]);
    }
}

// The objects that hold a canvas or have one below them, and the roots among them in the
// world's order of objects (their creation order): only those lead anywhere.
void FindRoots(std::unordered_set<const GameObject*>& towardsCanvas, std::vector<GameObject*>& roots) {
    towardsCanvas.clear();
    roots.clear();
    for (const Canvas* c : Canvas::All()) {
        for (const Transform* t = c->transform(); t && towardsCanvas.insert(t->gameObject()).second; t = t->parent())
            if (!t->parent()) roots.push_back(t->gameObject());
    }
    std::sort(roots.begin(), roots.end(),
              [](const GameObject* a, const GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
}

// What the walk for touch tests found, kept while the objects' structure stays as it was: the
// same walk as Visit's, without the values that change without a structure event.
//
// The walk marks what its answer depends on (GameObject::Watch). Inside the canvases it goes
// through switched-off parts as well, so that everything which can appear there is marked. A
// part below an object that holds no canvas and no graphic taking touches is quiet: switching
// things in it on or off, or destroying them, cannot change any answer, so there only additions
// are watched, and its graphics are checked at each test to still let touches through.
struct TouchPlan {
    struct Group {
        int parent;  // the group applied before it, -1 for none
        const CanvasGroup* group;
    };
    struct Clip {
        int parent;  // the mask above it, -1 for none
        const RectTransform* rect;
    };
    struct Sized {
        int parent;  // the parent object's rectangle, -1 for none
        const RectTransform* rect;
    };
    struct Element {
        Graphic* graphic;
        const Transform* transform;
        int group;
        int clip;
        int sized;  // its object's rectangle
    };
    struct Batch {
        Canvas* canvas;
        const Canvas* root;
        const GameObject* object;
        std::vector<Element> elements;  // in walk order
    };
    struct Nested {
        const Canvas* canvas;
        bool overrideSorting;
    };

    uint64_t stamp = 0;  // the structure stamp it was made at; 0: nothing kept
    // The canvas registry's stamp it was made at: a canvas made anywhere can start a new root.
    uint64_t canvases = 0;
    std::vector<Canvas*> placed;  // root canvases placed during the walk, in walk order
    std::vector<Nested> nested;   // nested canvases met: a change of their sorting switch moves batches
    std::vector<Ref<Graphic>> quiet;  // the graphics of quiet parts
    // The live ones of them, as of the graphics' freed stamp `quietFreed` (0: not known).
    std::vector<const Graphic*> quietLive;
    uint64_t quietFreed = 0;
    // The graphics' switched-on stamp when the quiet graphics were last read (0: not read):
    // while it stands, none of them was switched on since.
    uint64_t quietRead = 0;
    std::vector<Group> groups;
    std::vector<Clip> clips;
    // The rectangles of the objects walked, each with its parent object's (the chain a
    // rectangle's size is worked out through); a parent comes before its children.
    std::vector<Sized> sized;
    std::vector<Batch> batches;   // in discovery order
    size_t batchCount = 0;        // batches in use; the others keep their room
    // A root canvas without a RectTransform gets one when it is placed: a structure change
    // that placing it in a later test would make, so such a walk is not kept.
    bool unplaced = false;
    size_t judged = 0;  // components added since the walk, judged so far

    void Clear() {
        canvases = 0;
        quietRead = 0;
        placed.clear();
        nested.clear();
        quiet.clear();
        quietLive.clear();
        quietFreed = 0;
        groups.clear();
        clips.clear();
        sized.clear();
        batchCount = 0;
        unplaced = false;
        judged = 0;
    }
    // Whether the walk still stands; takes in the components added since where they cannot
    // change an answer.
    bool Holds() {
        if (stamp != GameObject::structureStamp() || canvases != Canvas::registryStamp()) return false;
        for (const Nested& n : nested)
            if (n.canvas->overrideSorting != n.overrideSorting) return false;
        const std::vector<Ref<Component>>& added = GameObject::watchedAdditions();
        for (; judged < added.size(); ++judged) {
            Component* c = added[judged].get();
            if (!c || c->IsDestroying()) continue;
            if (c->gameObject()->watchFlags() & GameObject::kWatchSelf) {
                if (Watched(c)) return false;  // what the walk reads, at a part that matters
            } else if (c->As<Canvas>()) {
                return false;
            } else if (auto* g = c->As<Graphic>()) {
                if (g->raycastTarget) return false;
                quiet.emplace_back(g);  // a part stays quiet while its graphics let touches through
                quietLive.push_back(g);
            }
        }
        // No graphic anywhere was switched on since the quiet ones were read (the ones taken in
        // above were read as they came): they all still let touches through.
        if (quietRead == Graphic::switchedOnStamp()) return true;
        if (!QuietStayQuiet()) return false;
        quietRead = Graphic::switchedOnStamp();
        return true;
    }
    // Whether every quiet graphic that lives still lets touches through, read one by one.
    bool QuietStayQuiet() {
        if (quietFreed == Graphic::freedStamp()) {
            // No graphic was freed since the live list was made: read straight.
            for (const Graphic* g : quietLive)
                if (g->raycastTarget) return false;
            return true;
        }
        quietLive.clear();
        for (const Ref<Graphic>& r : quiet) {
            const Graphic* g = r.get();
            if (!g) continue;
            if (g->raycastTarget) return false;
            quietLive.push_back(g);
        }
        quietFreed = Graphic::freedStamp();
        return true;
    }

    static bool Watched(Component* comp) {
        return comp->As<CanvasGroup>() || comp->As<Graphic>() || comp->As<RectTransform>() || comp->As<RectMask2D>() ||
               comp->As<Canvas>();
    }

    // `live`: the object is walked as the full walk would (no switched-off object or canvas
    // above it). Answers whether the part below it can matter to a touch.
    bool Visit(const std::unordered_set<const GameObject*>& towardsCanvas, GameObject* go, int batch, bool inside,
               int group, int clip, bool live, int parentSized) {
        if (go->IsDestroying()) return false;  // it goes, and cannot come back
        const bool leads = towardsCanvas.count(go) > 0;
        if (!inside && !leads) return false;
        live = live && go->activeSelf();
        const size_t elementsBefore = batch >= 0 ? batches[static_cast<size_t>(batch)].elements.size() : 0;
        const size_t groupsBefore = groups.size(), clipsBefore = clips.size(), sizedBefore = sized.size();
        Canvas* c = nullptr;
        RectTransform* rt = nullptr;
        RectMask2D* mask = nullptr;
        bool hasGraphic = false;
        bool matters = leads;
        // The components of the kinds the walk reads (Watched) and the graphics, by place, for
        // the passes below (the object's Transform is none of them). Places past 63 are not
        // told: those passes then ask each component again.
        const auto& comps = go->components();
        const Transform* own = go->transform();
        const size_t count = comps.size();
        uint64_t watched = 0, graphics = 0;
        for (size_t i = 0; i < count; ++i) {
            Component* comp = comps[i].get();
            if (comp == own || comp->IsDestroying()) continue;
            const uint64_t bit = i < 64 ? uint64_t{1} << i : 0;
            if (auto* gr = comp->As<Graphic>()) {
                watched |= bit;
                graphics |= bit;
                hasGraphic = true;
                matters = matters || gr->raycastTarget;
            } else if (auto* r = comp->As<RectTransform>()) {
                watched |= bit;
                if (!rt) rt = r;
            } else if (auto* g = comp->As<CanvasGroup>()) {
                watched |= bit;
                if (!g->enabled() || !live) continue;
                groups.push_back({group, g});
                group = static_cast<int>(groups.size()) - 1;
            } else if (auto* m = comp->As<RectMask2D>()) {
                watched |= bit;
                if (!mask) mask = m;
            } else if (auto* cv = comp->As<Canvas>()) {
                watched |= bit;
                if (!c) c = cv;
                matters = true;
            }
        }
        // Whether the places told above still stand for the passes below: no component was
        // added meanwhile (placing a canvas can add a RectTransform) and none lies past 63.
        auto told = [&] { return count <= 64 && comps.size() == count; };
        // A switched-off canvas shows nothing below it: walked for the marks only.
        if (c && !c->enabled()) live = false;
        bool root = false;
        int ownSized = -1;
        if (rt) {
            sized.push_back({parentSized, rt});
            ownSized = static_cast<int>(sized.size()) - 1;
        }
        if (c && live) {
            root = batch < 0 || c->isRootCanvas();
            if (root) {
                placed.push_back(c);
                c->UpdateRoot();
            } else {
                nested.push_back({c, c->overrideSorting});
            }
            if (root || c->overrideSorting) {
                if (batchCount == batches.size()) batches.emplace_back();
                Batch& b = batches[batchCount];
                b.canvas = c;
                b.root = c->rootCanvas();
                b.object = go;
                b.elements.clear();
                if (root) clip = -1;
                batch = static_cast<int>(batchCount++);
            }
        }
        if (live && batch >= 0) {
            if (!rt && c) {
                // Placing a root canvas gives it one when it has none.
                rt = go->GetComponent<RectTransform>();
                if (rt) {
                    sized.push_back({parentSized, rt});
                    ownSized = static_cast<int>(sized.size()) - 1;
                }
            }
            if (!rt && c && root) unplaced = true;
            if (hasGraphic && rt && told()) {
                for (uint64_t m = graphics; m; m &= m - 1) {
                    auto* g = static_cast<Graphic*>(comps[static_cast<size_t>(std::countr_zero(m))].get());
                    if (!g->enabled() || g->IsDestroying()) continue;
                    batches[static_cast<size_t>(batch)].elements.push_back({g, go->transform(), group, clip, ownSized});
                }
            } else {
                for (auto& comp : go->components()) {
                    if (!hasGraphic || !rt) break;
                    auto* g = comp->As<Graphic>();
                    if (!g || !g->enabled() || g->IsDestroying()) continue;
                    batches[static_cast<size_t>(batch)].elements.push_back({g, go->transform(), group, clip, ownSized});
                }
            }
            if (mask && mask->enabled() && rt) {
                clips.push_back({clip, rt});
                clip = static_cast<int>(clips.size()) - 1;
            }
        }
        const bool childrenInside = inside || c;
        for (Transform* child : go->transform()->children())
            matters = Visit(towardsCanvas, child->gameObject(), batch, childrenInside, group, clip, live, ownSized) || matters;
        const uint8_t below = childrenInside ? GameObject::kWatchChildren : 0;
        if (matters) {
            go->Watch(GameObject::kWatchSelf | GameObject::kWatchAdditions | below);
            if (told()) {
                for (uint64_t m = watched; m; m &= m - 1) {
                    Component* comp = comps[static_cast<size_t>(std::countr_zero(m))].get();
                    if (!comp->IsDestroying()) comp->Watch();
                }
            } else {
                for (auto& comp : go->components())
                    if (!comp->IsDestroying() && Watched(comp.get())) comp->Watch();
            }
        } else {
            // Quiet (inside a canvas, as it leads to none): nothing of it is kept.
            go->Watch(GameObject::kWatchAdditions | below);
            if (batch >= 0) {
                auto& elements = batches[static_cast<size_t>(batch)].elements;
                if (elements.size() != elementsBefore) elements.resize(elementsBefore);
            }
            if (groups.size() != groupsBefore) groups.resize(groupsBefore);
            if (clips.size() != clipsBefore) clips.resize(clipsBefore);
            if (sized.size() != sizedBefore) sized.resize(sizedBefore);
            if (told()) {
                for (uint64_t m = graphics; m; m &= m - 1) {
                    auto* g = static_cast<Graphic*>(comps[static_cast<size_t>(std::countr_zero(m))].get());
                    if (!g->IsDestroying()) quiet.emplace_back(g);
                }
            } else {
                for (auto& comp : go->components())
                    if (auto* g = comp->As<Graphic>(); g && !g->IsDestroying()) quiet.emplace_back(g);
            }
        }
        return matters;
    }

    void Build() {
        static std::unordered_set<const GameObject*> towardsCanvas;
        static std::vector<GameObject*> roots;
        Clear();
        const uint64_t before = GameObject::structureStamp();
        // The walk reads every quiet graphic's switch (a quiet part has none switched on).
        const uint64_t switchedBefore = Graphic::switchedOnStamp();
        FindRoots(towardsCanvas, roots);
        canvases = Canvas::registryStamp();
        GameObject::BeginWatch();
        for (GameObject* go : roots) Visit(towardsCanvas, go, -1, false, -1, -1, true, -1);
        stamp = GameObject::structureStamp() == before && !unplaced ? before : 0;
        quietRead = switchedBefore;
    }
};

// Works out the not yet known entries on the way from `index` up its parents (each entry names
// its parent's index, -1 for none), the outermost first, so each can build on its parent's.
template <typename Item, typename Fill>
void FillChain(const std::vector<Item>& items, int index, std::vector<char>& known, Fill&& fill) {
    static std::vector<int> chain;  // kept for its room; one per kind of chain, none nests in itself
    chain.clear();
    for (int i = index; i >= 0 && !known[static_cast<size_t>(i)]; i = items[static_cast<size_t>(i)].parent)
        chain.push_back(i);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        fill(static_cast<size_t>(*it));
        known[static_cast<size_t>(*it)] = 1;
    }
}

TouchPlan& Plan() {
    static TouchPlan plan;
    return plan;
}

}  // namespace

void UiScene::Collect(std::vector<UiBatch>& out, bool touchableOnly) {
    // Kept for their room; the walk does not nest.
    static std::unordered_set<const GameObject*> towardsCanvas;
    static std::vector<GameObject*> roots;
    Walk w{out, 0, towardsCanvas, touchableOnly};
    FindRoots(towardsCanvas, roots);
    for (GameObject* go : roots) Visit(w, go, -1, 1, true, std::nullopt);
    out.resize(static_cast<size_t>(w.sequence));
}

void UiScene::TouchedIn(const std::vector<UiBatch>& batches, Vector2 screen, std::vector<UiTouch>& out, bool firstOnly) {
    for (const UiBatch* b : TouchOrder(batches)) {
        std::optional<Vector3> wp;
        bool placed = false;
        for (auto it = b->elements.rbegin(); it != b->elements.rend(); ++it) {
            const UiElement& e = *it;
            if (!e.graphic->raycastTarget || !e.blocksRaycasts) continue;
            if (!placed) {
                wp = WorldPointOf(*b, screen);
                placed = true;
            }
            if (!wp) break;
            if (!HitsAt(e, *wp)) continue;
            out.push_back({e.graphic, b->mode == RenderMode::ScreenSpaceOverlay ? nullptr : b->camera});
            if (firstOnly) return;
        }
    }
}

void UiScene::Touched(Vector2 screen, std::vector<UiTouch>& out, bool firstOnly) {
    TouchPlan& plan = Plan();
    if (!plan.Holds()) {
        plan.Build();
    } else {
        // As the walk places them (each has its RectTransform, so nothing is added).
        for (Canvas* c : plan.placed)
            if (c->renderMode != RenderMode::WorldSpace) c->UpdateRoot();  // a world-space one keeps its place
    }
    // What the groups allow, read afresh; a group comes after the ones it follows.
    static std::vector<char> blocks;
    blocks.resize(plan.groups.size());
    for (size_t i = 0; i < plan.groups.size(); ++i) {
        const TouchPlan::Group& g = plan.groups[i];
        bool above = g.parent < 0 || blocks[static_cast<size_t>(g.parent)];
        blocks[i] = g.group->ignoreParentGroups ? g.group->blocksRaycasts : above && g.group->blocksRaycasts;
    }
    // The batches' sorting, read afresh; a batch with nothing that could take touches is left
    // out, which leaves the others' order as it was.
    static std::vector<UiBatch> sorting;
    sorting.clear();
    for (size_t i = 0; i < plan.batchCount; ++i) {
        const TouchPlan::Batch& pb = plan.batches[i];
        if (pb.elements.empty()) continue;
        UiBatch& b = sorting.emplace_back();
        b.canvas = pb.canvas;
        b.mode = pb.root->renderMode;
        b.camera = pb.root->EventCamera();
        if (b.mode == RenderMode::ScreenSpaceCamera && !b.camera) b.mode = RenderMode::ScreenSpaceOverlay;
        b.sortingLayerID = pb.canvas->sortingLayerID;
        b.sortingOrder = pb.canvas->sortingOrder;
        b.z = pb.object->transform()->position().z;
        b.layer = pb.object->layer;
        b.sequence = static_cast<int>(i);
    }
    // Mask rectangles, worked out when first needed. Below a mask there is always a
    // rectangle: the mask's own, cut by the ones above it.
    static std::vector<Rect> clipRect;
    static std::vector<char> clipKnown;
    clipRect.resize(plan.clips.size());
    clipKnown.assign(plan.clips.size(), 0);
    auto clipOf = [&](int index) -> std::optional<Rect> {
        if (index < 0) return std::nullopt;
        FillChain(plan.clips, index, clipKnown, [&](size_t i) {
            const TouchPlan::Clip& m = plan.clips[i];
            auto r = WorldRectOf(m.rect);
            clipRect[i] = m.parent < 0 ? *r : Rect::Intersect(clipRect[static_cast<size_t>(m.parent)], *r);
        });
        return clipRect[static_cast<size_t>(index)];
    };
    // Rectangle sizes, worked out when first needed through the parents' sizes, as
    // RectTransform::rect does (without looking up each parent's rectangle again).
    static std::vector<Vector2> sizes;
    static std::vector<char> sizeKnown;
    sizes.resize(plan.sized.size());
    sizeKnown.assign(plan.sized.size(), 0);
    auto rectOf = [&](int index) -> Rect {
        FillChain(plan.sized, index, sizeKnown, [&](size_t i) {
            const TouchPlan::Sized& z = plan.sized[i];
            sizes[i] = z.rect->SizeIn(z.parent < 0 ? Vector2{} : sizes[static_cast<size_t>(z.parent)]);
        });
        const RectTransform* rt = plan.sized[static_cast<size_t>(index)].rect;
        return RectTransform::RectOfSize(rt->pivot, sizes[static_cast<size_t>(index)]);
    };
    static std::vector<const UiBatch*> order;
    OrderForTouch(sorting, order);
    for (const UiBatch* b : order) {
        const TouchPlan::Batch& pb = plan.batches[static_cast<size_t>(b->sequence)];
        std::optional<Vector3> wp;
        bool placed = false;
        for (auto it = pb.elements.rbegin(); it != pb.elements.rend(); ++it) {
            const TouchPlan::Element& pe = *it;
            if (!pe.graphic->raycastTarget || (pe.group >= 0 && !blocks[static_cast<size_t>(pe.group)])) continue;
            if (!placed) {
                wp = WorldPointOf(*b, screen);
                placed = true;
            }
            if (!wp) break;
            UiElement e;
            e.graphic = pe.graphic;
            e.clip = clipOf(pe.clip);
            if (!InsideClip(e.clip, *wp)) continue;  // outside its masks: no need to place it
            e.origin = pe.transform->TransformPoint({0, 0, 0});
            e.axisX = pe.transform->TransformPoint({1, 0, 0}) - e.origin;
            e.axisY = pe.transform->TransformPoint({0, 1, 0}) - e.origin;
            if (!InRect(e, *wp, rectOf(pe.sized))) continue;
            out.push_back({pe.graphic, b->mode == RenderMode::ScreenSpaceOverlay ? nullptr : b->camera});
            if (firstOnly) return;
        }
    }
}

std::vector<const UiBatch*> UiScene::TouchOrder(const std::vector<UiBatch>& batches) {
    std::vector<const UiBatch*> order;
    OrderForTouch(batches, order);
    return order;
}

bool UiScene::Hits(const UiBatch& batch, const UiElement& e, Vector2 screen) {
    auto wp = WorldPointOf(batch, screen);
    return wp && HitsAt(e, *wp);
}

std::optional<Vector3> UiScene::WorldPointOf(const UiBatch& batch, Vector2 screen) {
    const Camera* cam = batch.mode == RenderMode::ScreenSpaceOverlay ? nullptr : batch.camera;
    if (!cam) return Vector3{screen.x, screen.y, 0};
    const Rect pixels = cam->pixelRect();
    if (!pixels.Contains(screen)) return std::nullopt;
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0}, pixels);
}

bool UiScene::HitsAt(const UiElement& e, Vector3 wp) {
    if (!InsideClip(e.clip, wp)) return false;
    auto* rt = e.graphic->rectTransform();
    return rt && InRect(e, wp, rt->rect());
}

}  // namespace engine
