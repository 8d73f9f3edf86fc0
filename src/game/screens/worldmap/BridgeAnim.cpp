/*
 * Starts the figure's animation and retries on later fixed steps until Play reports success.
 */
#include "game/screens/worldmap/BridgeAnim.h"

void BridgeAnim::Start() {
    animCnt = 8;
    if (anim) played_ = anim->Play(0, -1);
}

void BridgeAnim::FixedUpdate() {
    if (!played_ && anim && anim->isReady()) played_ = anim->Play(0, -1);
}
