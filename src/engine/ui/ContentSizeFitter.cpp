/*
 * Resizes an object's rectangle to the size its content prefers along the fitted axes; creation,
 * destruction and each LateUpdate go through LayoutRebuilder.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() {
    static const bool ordered = (ExecutionOrder::Set<ContentSizeFitter>(LayoutRebuilder::kExecutionOrder), true);
    (void)ordered;
    LayoutRebuilder::LayoutsChanged();
}

ContentSizeFitter::~ContentSizeFitter() { LayoutRebuilder::LayoutsChanged(); }

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 want = LayoutRebuilder::GetPreferredSize(gameObject());
    RectTransform* above = rt->parentRect();
    Vector2 parent = above ? above->size() : Vector2{};
    Vector2 delta = rt->sizeDelta;
    // A rectangle's size is its anchors' share of the parent plus the delta, so that share is
    // taken off: for 300 wanted in a parent 400 wide, anchors 0 to 0.5 leave 300 - 200 = 100.
    if (horizontalFit == FitMode::PreferredSize) delta.x = want.x - parent.x * (rt->anchorMax.x - rt->anchorMin.x);
    if (verticalFit == FitMode::PreferredSize) delta.y = want.y - parent.y * (rt->anchorMax.y - rt->anchorMin.y);
    // What hangs from the rectangle's edges moves with them.
    rt->ResizeKeepingLayout(delta);
}

void ContentSizeFitter::Awake() { RectTransform::Ensure(gameObject()); }

void ContentSizeFitter::LateUpdate() { LayoutRebuilder::RebuildIfTop(this); }

}  // namespace engine
