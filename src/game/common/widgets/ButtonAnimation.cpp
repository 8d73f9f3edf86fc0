/*
 * Scales the button object on push and release, relative to a scale captured on first use.
 */
#include "game/common/widgets/ButtonAnimation.h"

void ButtonAnimation::InitButton() {
    if (animButton) startScale = animButton->transform()->localScale;
    isInit = true;
}

void ButtonAnimation::PushButton() {
    // Capturing on every push could record an already shrunk scale as the released one.
    if (!isInit) InitButton();
    if (animButton) animButton->transform()->localScale = startScale * pushScale;
}

void ButtonAnimation::OutButton() {
    if (!isInit) InitButton();
    if (animButton) animButton->transform()->localScale = startScale;
}
