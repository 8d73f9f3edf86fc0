/*
 * Stops the linked figures, then keeps one playing at a time; a negative remaining-play count
 * means it has ended and a new one is drawn.
 */
#include "game/screens/worldmap/KujiraManager.h"

#include "game/common/util/KUtil.h"

void KujiraManager::Start() {
    for (auto* k : {kujira1.get(), kujira2.get(), kujira3.get(), kujira4.get()})
        if (k) k->Stop();
    PickKujira();
}

void KujiraManager::FixedUpdate() {
    if (!currentKujira || currentKujira->RemainingPlays() < 0) PickKujira();
}

void KujiraManager::PickKujira() {
    // Draws 1 to 3 pick the whale of that number and any other value falls to kujira4. The same
    // whale may be drawn twice running.
    switch (KUtil::GetRandom(0, 4)) {
        case 1: currentKujira = kujira1; break;
        case 2: currentKujira = kujira2; break;
        case 3: currentKujira = kujira3; break;
        default: currentKujira = kujira4; break;
    }
    if (currentKujira) currentKujira->Play(0, 1);
}
