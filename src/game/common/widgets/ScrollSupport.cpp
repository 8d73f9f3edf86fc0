/*
 * Start decides once whether there is a bar to drive, and FixedUpdate then feeds it the clamped
 * position.
 */
#include "game/common/widgets/ScrollSupport.h"

#include <algorithm>

void ScrollSupport::Start() { isScrollControl = static_cast<bool>(scrollBar); }

void ScrollSupport::FixedUpdate() {
    if (!isScrollControl || !scrollBar || !scrollRect) return;
    scrollBar->SetValue(std::clamp(scrollRect->verticalNormalizedPosition(), 0.0f, 1.0f));
}
