/*
 * Remembers the last state set, so repeating it does not touch the image.
 */
#include "game/common/widgets/SpriteOnOffChange.h"

void SpriteOnOffChange::ChangeToOn() {
    // The initial None matches neither state, so the first call assigns a picture.
    if (currentStat == Stat::On) return;
    if (currentImage) currentImage->sprite = OnPic;
    currentStat = Stat::On;
}

void SpriteOnOffChange::ChangeToOff() {
    if (currentStat == Stat::off) return;
    if (currentImage) currentImage->sprite = OffPic;
    currentStat = Stat::off;
}

void SpriteOnOffChange::ChangeToFlg(bool isOn) {
    if (isOn) ChangeToOn();
    else ChangeToOff();
}
