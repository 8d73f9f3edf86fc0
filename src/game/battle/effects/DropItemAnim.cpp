/*
 * Hops a coin half a unit sideways while it drops and bounces, lifts it back, then fades it out;
 * isVis turns false as the fade starts, not when it ends.
 */
#include "game/battle/effects/DropItemAnim.h"

#include "engine/tween/Tweens.h"

void DropItemAnim::SetDropAnim(float seconds) {
    isVis = true;
    engine::SpriteRenderer* coin = moveObj.get();
    if (coin) coin->SetAlpha(1);
    engine::Transform* t = transform();
    // Both moves are relative, so tweens left from an earlier run would add to them.
    engine::Tweens::KillByTarget(t);
    engine::Tweens::MoveLocalX(t, 0.5f, seconds).SetRelative().SetEase(engine::Ease::Linear);
    engine::Ref<DropItemAnim> self(this);
    engine::Tweens::MoveLocalY(t, -0.5f, seconds)
        .SetRelative()
        .SetEase(engine::Ease::OutBounce)
        .OnComplete([self, t] {
            engine::Tweens::MoveLocalY(t, 0.5f, 0.2f).SetRelative().SetEase(engine::Ease::OutBounce).OnComplete([self] {
                if (DropItemAnim* me = self.get()) {
                    me->isVis = false;
                    if (auto* c = me->moveObj.get()) engine::Tweens::Fade(c, 0.0f, 0.2f);
                }
            });
        });
}
