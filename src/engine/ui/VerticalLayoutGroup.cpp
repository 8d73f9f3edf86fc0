#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject* go) {
    std::vector<RectTransform*> out;
    for (Transform* t : go->transform()->children()) {
        GameObject* child = t->gameObject();
        if (child->IsDestroying() || !child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) out.push_back(rt);
    }
    return out;
}

}  // namespace

VerticalLayoutGroup::VerticalLayoutGroup() {
    static const bool ordered = (ExecutionOrder::Set<VerticalLayoutGroup>(LayoutRebuilder::kExecutionOrder), true);
    (void)ordered;
}

Vector2 VerticalLayoutGroup::preferredSize() const {
    auto children = LaidOutChildren(gameObject());
    float w = 0, h = 0;
    for (RectTransform* rt : children) {
        Vector2 s = rt->size();
        w = std::max(w, s.x);
        h += s.y;
    }
    if (children.size() > 1) h += spacing * static_cast<float>(children.size() - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    auto children = LaidOutChildren(gameObject());
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    Rect r = rt->rect();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float column = 0;
    for (RectTransform* c : children) column += c->size().y;
    if (children.size() > 1) column += spacing * static_cast<float>(children.size() - 1);
    int a = static_cast<int>(childAlignment);
    float across = (a % 3) * 0.5f, down = (a / 3) * 0.5f;  // left/centre/right, upper/middle/lower
    float top = r.yMax() - padding.top - (innerH - column) * down;
    for (RectTransform* c : children) {
        Vector2 s = c->size();
        Transform* t = c->transform();
        t->localPosition.x = r.x + padding.left + (innerW - s.x) * across + c->pivot.x * s.x;
        t->localPosition.y = top - (1 - c->pivot.y) * s.y;
        top -= s.y + spacing;
    }
}

void VerticalLayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

void VerticalLayoutGroup::LateUpdate() { LayoutRebuilder::RebuildIfTop(this); }

}  // namespace engine
