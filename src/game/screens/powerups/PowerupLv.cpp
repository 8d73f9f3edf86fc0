/*
 * Shows the sprite for a given level, or the maxed one.
 */
#include "game/screens/powerups/PowerupLv.h"

void PowerupLv::SetLv(uint32_t lv) {
    if (!lvImage) return;
    // The picture is one above the level passed in: 0 shows lv1 and 3 shows lv4. Levels above 8
    // fall back to lv1.
    const engine::SpritePtr* byLevel[] = {&lv2, &lv3, &lv4, &lv5, &lv6, &lv7, &lv8, &lv9};
    lvImage->sprite = lv >= 1 && lv <= 8 ? *byLevel[lv - 1] : lv1;
}

void PowerupLv::SetLvMax() {
    if (lvImage) lvImage->sprite = lvMax;
}
