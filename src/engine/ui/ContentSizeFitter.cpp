#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ContentSizeFitter::ContentSizeFitter() {
    static const bool ordered = (ExecutionOrder::Set<ContentSizeFitter>(LayoutRebuilder::kExecutionOrder), true);
    (void)ordered;
}

void ContentSizeFitter::SetLayout() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    Vector2 want = LayoutRebuilder::GetPreferredSize(gameObject());
    if (horizontalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(0, want.x);
    if (verticalFit == FitMode::PreferredSize) rt->SetSizeWithCurrentAnchors(1, want.y);
}

void ContentSizeFitter::Awake() { RectTransform::Ensure(gameObject()); }

void ContentSizeFitter::LateUpdate() { LayoutRebuilder::RebuildIfTop(this); }

}  // namespace engine
