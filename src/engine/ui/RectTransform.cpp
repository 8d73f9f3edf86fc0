#include "engine/ui/RectTransform.h"

#include <vector>

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vector2 parentSize;
    if (auto* p = parentRect()) parentSize = p->size();
    return RectOfSize(pivot, SizeIn(parentSize));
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

Vector2 RectTransform::AnchorReference() const {
    Rect pr;
    if (auto* p = parentRect()) pr = p->rect();
    return {pr.x + pr.width * (anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x),
            pr.y + pr.height * (anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y)};
}

Vector2 RectTransform::anchoredPosition() const {
    Vector3 lp = transform()->localPosition;
    return Vector2{lp.x, lp.y} - AnchorReference();
}

void RectTransform::SetAnchoredPosition(Vector2 position) {
    Vector2 ref = AnchorReference();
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
void CollectBelow(Transform* t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* c : t->children()) {
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.push_back({rt, rt->anchoredPosition()});
        CollectBelow(c, out);
    }
}
}  // namespace

void RectTransform::ResizeKeepingLayout(Vector2 newSizeDelta) {
    if (newSizeDelta == sizeDelta) return;
    std::vector<std::pair<RectTransform*, Vector2>> below;
    CollectBelow(transform(), below);
    sizeDelta = newSizeDelta;
    for (auto& [rt, pos] : below) rt->SetAnchoredPosition(pos);
}

RectTransform* RectTransform::Ensure(GameObject* go) {
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

}  // namespace engine
