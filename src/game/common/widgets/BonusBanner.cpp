/*
 * Keeps the banner image disabled until BonusOn enables it with a picked sprite.
 */
#include "game/common/widgets/BonusBanner.h"

#include "game/common/util/KUtil.h"

void BonusBanner::Start() {
    if (baseBanner) baseBanner->SetEnabled(false);
}

void BonusBanner::BonusOn() {
    if (!baseBanner) return;
    baseBanner->SetEnabled(true);
    // Draws other than 1, 2 and 3 fall to banner1.
    switch (KUtil::GetRandom(0, 4)) {
        case 1: baseBanner->sprite = banner2; break;
        case 2: baseBanner->sprite = banner3; break;
        case 3: baseBanner->sprite = banner4; break;
        default: baseBanner->sprite = banner1; break;
    }
}
