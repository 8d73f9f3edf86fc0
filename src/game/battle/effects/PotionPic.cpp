/*
 * Sets sprite, visibility and draw order on one renderer, and does nothing when that renderer is
 * unset.
 */
#include "game/battle/effects/PotionPic.h"

#include "engine/core/GameObject.h"

void PotionPic::setPot(int rank) {
    engine::SpriteRenderer* r = basePot.get();
    if (!r) return;
    // Ranks other than 2 and 3 show potion1.
    r->sprite = rank == 3 ? potion3 : (rank == 2 ? potion2 : potion1);
}

void PotionPic::PotVis(bool visible) {
    if (auto* r = basePot.get()) r->SetEnabled(visible);
}

void PotionPic::ChangeLayer(int order) {
    if (auto* r = basePot.get()) r->sortingOrder = order;
}
