/*
 * Switches one cell's pictures on request and runs its respawn smoke. Awake records the starting
 * sprite and positions, which the later calls fall back on. SpawnAnimStart wakes the fixed step,
 * and FixedUpdate hides the smoke once it has played out and then rests again.
 */
#include "game/battle/board/FoodPanel.h"

void FoodPanel::Awake() {
    if (!currentImage) currentImage = GetComponent<engine::SpriteRenderer>();
    if (currentImage && !BasePanel) BasePanel = currentImage->sprite;
    initPos = transform()->position();
    initLocalPos = transform()->localPosition;
}

void FoodPanel::FixedUpdate() {
    // The smoke is over when its remaining plays fall below zero. A player that isn't ready yet
    // keeps isAnimPlaying on, so the call stays awake until it is.
    if (isAnimPlaying && spawnSmokeAnim && spawnSmokeAnim->isReady() && spawnSmokeAnim->RemainingPlays() < 0) {
        isAnimPlaying = false;
        if (spawnSmokeRender) spawnSmokeRender->SetActive(false);
    }
    // Nothing to watch until the next smoke starts (SpawnAnimStart puts the call back).
    if (!isAnimPlaying) SetFrameCallsResting(engine::kFixedUpdateCall, true);
}

void FoodPanel::VisInToMargeOKPanel() {
    if (MargeOKPanel) MargeOKPanel->SetEnabled(true);
    if (currentImage) currentImage->SetEnabled(false);
}

void FoodPanel::VisOutToMargeOKPanel() {
    if (MargeOKPanel) MargeOKPanel->SetEnabled(false);
    if (currentImage) currentImage->SetEnabled(true);
}

void FoodPanel::ChangeToNormalPanel() {
    if (currentImage) currentImage->sprite = BasePanel;
}

void FoodPanel::ChangeToMargeMaxPanel() {
    if (currentImage && MargeMaxPanel) currentImage->sprite = MargeMaxPanel;
}

void FoodPanel::SpawnAnimStart() {
    if (spawnSmokeRender) spawnSmokeRender->SetActive(true);
    if (spawnSmokeAnim && spawnSmokeAnim->isReady()) spawnSmokeAnim->Play(0, 1);
    isAnimPlaying = spawnSmokeAnim != nullptr;
    if (isAnimPlaying) SetFrameCallsResting(engine::kFixedUpdateCall, false);
}
