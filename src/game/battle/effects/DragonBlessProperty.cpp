/*
 * Steps one flame through a small state machine: BlessSpawn shows it at its start pose, SelfUpdate
 * moves it to its target pose after a wait and then flickers, and Hide stops it.
 */
#include "game/battle/effects/DragonBlessProperty.h"

#include "engine/core/GameObject.h"

void DragonBlessProperty::Awake() {
    if (!spRender) spRender = GetComponent<engine::SpriteRenderer>();
    StartPosY = transform()->localPosition.y;
    StartSize = transform()->localScale.x;
}

void DragonBlessProperty::BlessSpawn() {
    gameObject()->SetActive(true);
    if (auto* r = spRender.get()) r->SetEnabled(true);
    transform()->localPosition.y = StartPosY;
    transform()->localScale = engine::Vector3(StartSize, StartSize, 1);
    // Shown on step 20, it uses up the wait on 21, jumps to its target on 22 and first flickers on
    // 23.
    spawnedWaitCnt = 1;
    currentStat = Stat::Spawned;
}

void DragonBlessProperty::Hide() {
    currentStat = Stat::None;
    gameObject()->SetActive(false);
}

bool DragonBlessProperty::IsShown() const { return gameObject()->activeSelf(); }

void DragonBlessProperty::SelfUpdate() {
    switch (currentStat) {
        case Stat::Spawned:
            if (spawnedWaitCnt > 0) {
                --spawnedWaitCnt;
                return;
            }
            transform()->localPosition.y = ToPosY;
            transform()->localScale = engine::Vector3(ToSize, ToSize, 1);
            currentStat = Stat::Moving;
            break;
        case Stat::Moving: {
            // Flickers between its two sizes every step.
            const float now = transform()->localScale.x;
            // Exact comparison works because the scale was copied from one of these two values.
            // With 0.7 and 0.85 it alternates 0.85, 0.7, 0.85.
            const float next = now == ToSize ? StartSize : ToSize;
            transform()->localScale = engine::Vector3(next, next, 1);
            break;
        }
        default: break;
    }
}
