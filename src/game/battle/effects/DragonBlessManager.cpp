/*
 * Runs the breath as a timeline driven by frameCounter. BlessReset hides everything, zeroes the
 * counters and starts it; until then SelfUpdate returns at once. Each SelfUpdate first steps the
 * visible flames, then shows another one, or swaps them all for the end flame and moves that
 * along. RangeSet limits how many flames appear.
 */
#include "game/battle/effects/DragonBlessManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/battle/effects/DragonBlessProperty.h"
#include "game/battle/effects/EndBlessMove.h"

void DragonBlessManager::Awake() {
    if (bless.empty())
        for (auto* b : gameObject()->GetComponentsInChildren<DragonBlessProperty>(true)) bless.emplace_back(b);
    if (!endBlessMove) endBlessMove = gameObject()->GetComponentInChildren<EndBlessMove>(true);
    if (auto* e = endBlessMove.get()) e->Spawn(0);
    for (auto& b : bless)
        if (auto* f = b.get()) f->Hide();
}

// Thresholds are tested from the longest down, so the first match wins: 3.5 gives 5. Short ranges
// still give one flame.
uint8_t DragonBlessManager::FlamesForRange(float range) {
    if (range >= 5.42f) return 9;
    if (range >= 4.9f) return 8;
    if (range >= 4.3f) return 7;
    if (range >= 3.75f) return 6;
    if (range >= 3.25f) return 5;
    if (range >= 2.83f) return 4;
    if (range >= 2.47f) return 3;
    if (range >= 2.2f) return 2;
    return 1;
}

void DragonBlessManager::BlessReset() {
    if (auto* e = endBlessMove.get()) {
        e->transform()->localPosition = e->spawnPos;
        e->SetVisout();
    }
    for (auto& b : bless)
        if (auto* f = b.get()) f->Hide();
    blessCnt = 0;
    frameCounter = 0;
    gameObject()->SetActive(true);
    isBlessStart = true;
}

void DragonBlessManager::BlessSpawn() {
    // Stops at the range's limit, or earlier if fewer flames were found.
    if (blessCnt >= currentBlessMax || blessCnt >= bless.size()) return;
    if (auto* f = bless[blessCnt].get()) f->BlessSpawn();
    ++blessCnt;
}

void DragonBlessManager::SelfUpdate() {
    if (!isBlessStart) return;
    // After a wrap the end flame keeps its last place until the count reaches 59 again; no flames
    // reappear, as blessCnt is already at its limit.
    ++frameCounter;  // a byte: wraps after 255
    // Runs before BlessSpawn, so a new flame gets its first update on the next step.
    for (auto& b : bless)
        if (auto* f = b.get(); f && f->IsShown()) f->SelfUpdate();
    if (frameCounter < FRAME_START) return;
    if (frameCounter < FRAME_FIRE_OUT) {
        BlessSpawn();
        return;
    }
    if (frameCounter == FRAME_FIRE_OUT) {
        for (auto& b : bless)
            if (auto* f = b.get()) f->Hide();
        if (auto* e = endBlessMove.get()) e->SetVis();
    }
    // Passes 0 at step 59 and 7 at step 66, then stays at 7.
    if (auto* e = endBlessMove.get()) e->MoveTo(std::min(frameCounter - FRAME_FIRE_OUT, 7));
}

void DragonBlessManager::RangeSet(float range) { currentBlessMax = FlamesForRange(range); }

// Changes only hidden flames, so those already showing keep their order; the end flame changes at
// once.
void DragonBlessManager::SetLayer(int order) {
    for (auto& b : bless)
        if (auto* f = b.get(); f && !f->IsShown())
            if (auto* r = f->GetSpriteRender()) r->sortingOrder = order;
    if (auto* e = endBlessMove.get())
        if (auto* r = e->GetSpRender()) r->sortingOrder = order;
}

// Flames already showing keep their picture. Nothing here switches back to the normal colour.
void DragonBlessManager::BlueFireSet() {
    blue_ = true;
    for (auto& b : bless)
        if (auto* f = b.get(); f && !f->IsShown())
            if (auto* r = f->GetSpriteRender(); r && f->blueFire) r->sprite = f->blueFire;
    if (auto* e = endBlessMove.get()) {
        e->isBlueFire = true;
        e->spriteNo = 0;  // the next placement sets the blue sprite
        e->SetSprite(1);
    }
}

void DragonBlessManager::OpacityZeroTween(float time) {
    for (auto& b : bless)
        if (auto* f = b.get())
            if (auto* r = f->GetSpriteRender()) engine::Tweens::Fade(r, 0.0f, time).SetEase(engine::Ease::Linear);
    if (auto* e = endBlessMove.get())
        if (auto* r = e->GetSpRender()) engine::Tweens::Fade(r, 0.0f, time).SetEase(engine::Ease::Linear);
}

void DragonBlessManager::BlessEndForceVisOut() {
    if (auto* e = endBlessMove.get()) e->SetVisout();
}

int DragonBlessManager::ShownCount() const {
    int n = 0;
    for (auto& b : bless)
        if (auto* f = b.get(); f && f->IsShown()) ++n;
    return n;
}
