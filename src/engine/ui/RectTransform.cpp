#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    // The parent's size is its own SizeIn of its parent's size, and so on up: the rectangles
    // above are gathered first and their sizes worked out from the top down, as the parents'
    // rect() calls would work them out, without a call per level.
    constexpr int kMost = 32;
    const RectTransform* above[kMost];
    int n = 0;
    for (const RectTransform* p = parentRect(); p; p = p->parentRect()) {
        if (n == kMost) {
            // Deeper than a user interface goes: the rest through the parents' own calls.
            Vector2 parentSize = above[0]->size();
            return RectOfSize(pivot, SizeIn(parentSize));
        }
        above[n++] = p;
    }
    Vector2 size;
    for (int i = n - 1; i >= 0; --i) size = above[i]->SizeIn(size);
    return RectOfSize(pivot, SizeIn(size));
}

void RectTransform::SetSize(Vector2 s) {
    SetSizeWithCurrentAnchors(0, s.x);
    SetSizeWithCurrentAnchors(1, s.y);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float s) {
    Vector2 parentSize;
    if (auto* p = parentRect()) parentSize = p->size();
    if (axis == 0) sizeDelta.x = s - parentSize.x * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = s - parentSize.y * (anchorMax.y - anchorMin.y);
}

Rect RectTransform::ParentArea() const {
    Rect pr;
    if (auto* p = parentRect()) pr = p->rect();
    return pr;
}

Vector2 RectTransform::AnchorReferenceIn(const Rect& pr) const {
    return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

Vector2 RectTransform::anchoredPosition() const { return AnchoredPositionIn(ParentArea()); }

Vector2 RectTransform::AnchoredPositionIn(const Rect& parentRect) const {
    Vector3 lp = transform()->localPosition;
    return Vector2{lp.x, lp.y} - AnchorReferenceIn(parentRect);
}

void RectTransform::SetAnchoredPosition(Vector2 position) { SetAnchoredPositionIn(position, ParentArea()); }

void RectTransform::SetAnchoredPositionIn(Vector2 position, const Rect& parentRect) {
    Vector2 ref = AnchorReferenceIn(parentRect);
    transform()->localPosition.x = ref.x + position.x;
    transform()->localPosition.y = ref.y + position.y;
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    SetAnchoredPosition({0, 0});
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
            Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    auto c = GetLocalCorners();
    for (auto& p : c) p = transform()->TransformPoint(p);
    return c;
}

namespace {
// A rectangle below the one being resized, with its anchored position from before.
struct Below {
    RectTransform* rect;
    Vector2 position;
    size_t parent;  // its parent's entry in the list of parents
};
// An object with rectangles below it: its own rectangle (null when it has none) and that
// rectangle as last worked out. Nothing written during a pass changes a rectangle's size
// (positions are not read by rect()), so each parent's is worked out once per pass.
struct Parent {
    const RectTransform* rect;
    Rect area;
    bool known;
};

void CollectBelow(Transform* t, std::vector<Below>& out, std::vector<Parent>& parents) {
    if (t->children().empty()) return;
    const size_t at = parents.size();
    const RectTransform* own = t->gameObject()->GetComponent<RectTransform>();
    parents.push_back({own, own ? own->rect() : Rect{}, true});
    for (Transform* c : t->children()) {
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>())
            out.push_back({rt, rt->AnchoredPositionIn(parents[at].area), at});
        CollectBelow(c, out, parents);
    }
}
}  // namespace

void RectTransform::ResizeKeepingLayout(Vector2 newSizeDelta) {
    if (newSizeDelta == sizeDelta) return;
    // Kept for their room (nothing below calls back in here).
    static std::vector<Below> below;
    static std::vector<Parent> parents;
    below.clear();
    parents.clear();
    CollectBelow(transform(), below, parents);
    sizeDelta = newSizeDelta;
    for (Parent& p : parents) p.known = false;
    for (const Below& b : below) {
        Parent& p = parents[b.parent];
        if (!p.known) {
            p.area = p.rect ? p.rect->rect() : Rect{};
            p.known = true;
        }
        b.rect->SetAnchoredPositionIn(b.position, p.area);
    }
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace engine
