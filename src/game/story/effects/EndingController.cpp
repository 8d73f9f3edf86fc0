#include "game/story/effects/EndingController.h"

void EndingController::Start() {
    if (loopMeshRender) loopMeshRender->visible = false;
    StartParts();
}

void EndingController::Update() { StartParts(); }

void EndingController::StartParts() {
    // A part whose clip is missing counts as started (and the main part as ended) so the
    // ending never waits for it.
    if (!mainStarted_ && mainMeshRender && mainMeshRender->isReady()) {
        mainMeshRender->Play(mainClip, 1);
        mainStarted_ = true;
    }
    if (!loopStarted_ && loopMeshRender && loopMeshRender->isReady()) {
        loopMeshRender->Play(loopClip, 0);
        loopStarted_ = true;
    }
}

bool EndingController::isEndEndingMovie() {
    if (isAnimEnd) return true;
    // Until the main part has started it has not ended; a missing main part ends at once.
    if (mainMeshRender && !mainStarted_) return false;
    if (mainMeshRender && mainMeshRender->IsPlaying()) return false;
    if (mainMeshRender) mainMeshRender->visible = false;
    if (loopMeshRender) loopMeshRender->visible = true;
    isAnimEnd = true;
    return true;
}
