/*
 * Places a flame at fixed offsets from a spawn point and picks its sprite by progress. Awake
 * records the resting place, Spawn shifts from it, and MoveTo steps along from there.
 */
#include "game/battle/effects/EndBlessMove.h"

#include <algorithm>

#include "engine/core/GameObject.h"

void EndBlessMove::Awake() {
    if (!spRenderer) spRenderer = GetComponent<engine::SpriteRenderer>();
    startPos = transform()->localPosition;
    spawnPos = startPos;
}

void EndBlessMove::Spawn(float x) {
    // Measured from startPos, so repeated spawns do not add up.
    spawnPos = startPos + engine::Vector3(x, 0, 0);
    transform()->localPosition = spawnPos;
    SetVisout();
}

void EndBlessMove::SetVis() { gameObject()->SetActive(true); }
void EndBlessMove::SetVisout() { gameObject()->SetActive(false); }

void EndBlessMove::MoveTo(int index) {
    // With eight points, 9 becomes 7; the list must not be empty, as the upper bound would be -1.
    index = std::clamp(index, 0, static_cast<int>(moveDistances.size()) - 1);
    const engine::Vector2 d = moveDistances[static_cast<size_t>(index)];
    transform()->localPosition = spawnPos + engine::Vector3(d.x, d.y, 0);
    SetSprite(index < 4 ? 1 : 2);
}

void EndBlessMove::SetSprite(uint8_t no) {
    engine::SpriteRenderer* r = spRenderer.get();
    if (!r) return;
    if (no == spriteNo && r->sprite) return;  // set only on a change
    spriteNo = no;
    if (no == 1) r->sprite = isBlueFire ? endBlueBless1 : endBless1;
    else r->sprite = isBlueFire ? endBlueBless2 : endBless2;
}
