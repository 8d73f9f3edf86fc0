/*
 * Scatters the cloud over its range at start, then shifts it left on each fixed step and recycles
 * it once it passes minPos.x.
 */
#include "game/screens/title/CloudMove.h"

#include "engine/core/Transform.h"
#include "game/common/util/KUtil.h"

void CloudMove::Start() {
    engine::Transform* t = transform();
    currentSpeed = KUtil::GetFloatRandom(minSpeed, maxSpeed);
    t->localPosition = {KUtil::GetFloatRandom(minPos.x, maxPos.x), KUtil::GetFloatRandom(minPos.y, maxPos.y), 0};
    baseScale = t->localScale;
    t->localScale = baseScale * KUtil::GetFloatRandom(0.5f, 1.5f);
}

void CloudMove::FixedUpdate() {
    engine::Transform* t = transform();
    // The speed is a distance per fixed step, not per second, so the step rate affects the drift.
    t->localPosition.x -= currentSpeed;
    if (t->localPosition.x >= minPos.x) return;
    currentSpeed = KUtil::GetFloatRandom(minSpeed, maxSpeed);
    // The random extra distance beyond the right end keeps returning clouds from lining up.
    t->localPosition = {maxPos.x + static_cast<float>(KUtil::GetRandom(0, 120)),
                        KUtil::GetFloatRandom(minPos.y, maxPos.y), 0};
    // Scaled from the stored base, not the current scale, so sizes do not compound from pass to
    // pass.
    t->localScale = baseScale * KUtil::GetFloatRandom(0.6f, 1.0f);
}
