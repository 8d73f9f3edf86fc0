/*
 * Stacks child rectangles in a column by writing their local x and y; their sizes are only read.
 * Measuring and placing walk the same filtered children, so the preferred size and the placed
 * column agree. Construction and destruction both tell LayoutRebuilder that the set of layouts
 * changed, and LateUpdate leaves it to LayoutRebuilder whether this group starts a rebuild.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// The children stacked: active, not being destroyed, with a RectTransform, in sibling order.
template <typename F>
void ForEachLaidOut(const GameObject* go, bool reversed, F&& visit) {
    const std::vector<Transform*>& children = go->transform()->children();
    const size_t n = children.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* child = children[reversed ? n - 1 - i : i]->gameObject();
        if (child->IsDestroying() || !child->activeSelf()) continue;
        if (auto* rt = child->GetComponent<RectTransform>()) visit(rt);
    }
}

}  // namespace

VerticalLayoutGroup::VerticalLayoutGroup() {
    // The static initialiser runs once, so the execution order is set by the first group
    // constructed; the comma expression merely gives it a value.
    static const bool ordered = (ExecutionOrder::Set<VerticalLayoutGroup>(LayoutRebuilder::kExecutionOrder), true);
    (void)ordered;
    LayoutRebuilder::LayoutsChanged();
}

VerticalLayoutGroup::~VerticalLayoutGroup() { LayoutRebuilder::LayoutsChanged(); }

// The children's sizes are worked out from this rectangle's size, found once (each child's
// size() would find it again through the parents).
Vector2 VerticalLayoutGroup::preferredSize() const {
    auto* own = GetComponent<RectTransform>();
    const Vector2 inside = own ? own->size() : Vector2{};
    float w = 0, h = 0;
    size_t count = 0;
    ForEachLaidOut(gameObject(), false, [&](RectTransform* rt) {
        Vector2 s = rt->SizeIn(inside);
        w = std::max(w, s.x);
        h += s.y;
        ++count;
    });
    // Gaps lie only between children: three of height 20 with spacing 5 make 60 + 10 = 70.
    if (count > 1) h += spacing * static_cast<float>(count - 1);
    return {w + padding.left + padding.right, h + padding.top + padding.bottom};
}

void VerticalLayoutGroup::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Rect r = rt->rect();
    const Vector2 inside = r.size();
    float innerW = r.width - padding.left - padding.right;
    float innerH = r.height - padding.top - padding.bottom;
    float column = 0;
    size_t count = 0;
    ForEachLaidOut(gameObject(), reverseArrangement, [&](RectTransform* c) {
        column += c->SizeIn(inside).y;
        ++count;
    });
    if (count > 1) column += spacing * static_cast<float>(count - 1);
    int a = static_cast<int>(childAlignment);
    // The anchor's number is read as row * 3 + column: 5 gives across 1 and down 0.5, right and
    // middle.
    float across = (a % 3) * 0.5f, down = (a / 3) * 0.5f;  // left/centre/right, upper/middle/lower
    // Half of the spare height goes above a middle column: room 100 and column 70 lower the top by
    // 15.
    float top = r.yMax() - padding.top - (innerH - column) * down;
    ForEachLaidOut(gameObject(), reverseArrangement, [&](RectTransform* c) {
        Vector2 s = c->SizeIn(inside);
        Transform* t = c->transform();
        t->localPosition.x = r.x + padding.left + (innerW - s.x) * across + c->pivot.x * s.x;
        // localPosition places the pivot, so a pivot.y of 1 sits on the child's top edge and 0 a
        // full height below it.
        t->localPosition.y = top - (1 - c->pivot.y) * s.y;
        top -= s.y + spacing;
    });
}

void VerticalLayoutGroup::Awake() { RectTransform::Ensure(gameObject()); }

void VerticalLayoutGroup::LateUpdate() { LayoutRebuilder::RebuildIfTop(this); }

}  // namespace engine
