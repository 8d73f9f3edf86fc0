/*
 * Shows one area's stages as open, locked or just unlocked from the saved clear states, and runs
 * the show for a new unlock. ChangeArea starts the unlock on the button itself and raises
 * isOpenNewStage; FixedUpdate then waits for the buttons in animSpLocks, fades the dimmer, puts
 * the sorting orders back and raises isUnlockEnd for StageSelectManager. StartStage opens nothing
 * itself: it leaves its request in isOpenPop and startStageNo, which
 * StageSelectManager::FixedUpdate collects.
 */
#include "game/screens/stageselect/PopSelectArea.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/common/state/SaveDataManager.h"

namespace {

using CS = Constants::ClearStat;

// Both arrows get the right arrow's colour through rgb, so they differ in alpha alone.
void SetAlpha(engine::Image* image, float alpha, engine::Color rgb) {
    if (image) image->color = {rgb.r, rgb.g, rgb.b, alpha};
}

SoundMain* SceneSound() {
    engine::GameObject* go = engine::GameObject::Find("SoundManager");
    return go ? go->GetComponent<SoundMain>() : nullptr;
}

}  // namespace

// These values must be taken before ChangeArea lifts the panel, because the end of the unlock
// restores the sorting orders from them. The dimmer's colour is kept as well, since the closing
// fade leaves its alpha at 0.
void PopSelectArea::Awake() {
    if (layerChangeCanvas) prevLayerCanvas = layerChangeCanvas->sortingOrder;
    if (layerChangeSpRender) prevLayerSpRender = layerChangeSpRender->sortingOrder;
    if (blackBackGround) dimmerColor_ = blackBackGround->color;
}

// A number outside 2 to 5 gives stage1.
SpriteLockChange* PopSelectArea::Button(int stageNo) const {
    switch (stageNo) {
        case 2: return stage2.get();
        case 3: return stage3.get();
        case 4: return stage4.get();
        case 5: return stage5.get();
        default: return stage1.get();
    }
}

void PopSelectArea::StartStage(int stageNo) {
    if (stageNo < 1 || stageNo > Constants::STAGE_PER_AREA) return;
    // A stage is open once the stage before it has a state other than None: stage 3 asks for stage
    // 2, and stage 1 has no condition.
    if (stageNo >= 2 && SaveDataManager::LoadToClearStage(currentAreaNo, static_cast<uint8_t>(stageNo - 1)) == CS::None)
        return;
    // SelectRelease works on the old startStageNo, so it has to run before the new number is
    // stored.
    if (stageNo != startStageNo) SelectRelease();
    if (SoundMain* s = SceneSound()) s->SEUI_OK();
    isOpenPop = true;
    startStageNo = static_cast<uint8_t>(stageNo);
}

void PopSelectArea::SelectStage(int stageNo) {
    SelectRelease();
    startStageNo = static_cast<uint8_t>(stageNo);
    if (SpriteLockChange* b = Button(stageNo)) b->ChangeToSelectSprite();
}

void PopSelectArea::SelectRelease() {
    if (SpriteLockChange* b = Button(startStageNo)) b->ChangeToNormalSprite();
}

// Stage 1 has no stage before it, so the loop over the buttons begins at 2.
void PopSelectArea::ChangeArea(uint8_t area) {
    currentAreaNo = area;
    engine::Color rgb = RightArrow ? RightArrow->color : engine::Color::white();
    SetAlpha(LeftArrow.get(), area <= 1 ? 0.3f : 1.0f, rgb);
    if (maxArea == 0) maxArea = SaveDataManager::LoadToMaxArea();
    SetAlpha(RightArrow.get(), area < maxArea ? 1.0f : 0.3f, rgb);

    if (areaName) areaName->text = Constants::GetAreaName(area);
    if (areaNo) areaNo->text = std::to_string(area);
    startStageNo = 1;
    isOpenNewStage = false;

    for (uint8_t n = 2; n <= Constants::STAGE_PER_AREA; ++n) {
        SpriteLockChange* button = Button(n);
        if (!button) continue;
        // The state read is that of the stage before: button 3 follows stage 2. StageOpend means
        // its unlock was already shown, Clear that it is still to be shown.
        switch (SaveDataManager::LoadToClearStage(area, static_cast<uint8_t>(n - 1))) {
            case CS::StageOpend:
                button->ChangeToNormalSprite();
                break;
            case CS::Clear:
                button->ChangeToLockBackOnlySprite();
                // Saved when the unlock starts, not when it ends, so the next visit to this area
                // shows the plain open look.
                SaveDataManager::SaveToClearStage(area, static_cast<uint8_t>(n - 1), CS::StageOpend);
                animSpLocks.emplace_back(button);
                isOpenNewStage = true;
                break;
            default:
                button->ChangeToLockSprite();
                break;
        }
    }
    if (areaClearMark)
        areaClearMark->gameObject()->SetActive(SaveDataManager::LoadToClearStage(area, Constants::STAGE_PER_AREA) != CS::None);

    if (isOpenNewStage) {
        for (auto& img : buttonImages)
            if (img) img->raycastTarget = false;
        if (blackBackGround) {
            // An earlier unlock may have faded the dimmer to 0, so its first colour is set again.
            blackBackGround->color = dimmerColor_;
            blackBackGround->gameObject()->SetActive(true);
            blackBackGround->SetEnabled(true);
        }
        if (layerChangeCanvas) layerChangeCanvas->sortingOrder = 300;
        if (layerChangeSpRender) layerChangeSpRender->sortingOrder = 299;
    }
}

void PopSelectArea::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
    if (areaName) areaName->SetEnabled(isActive);
    if (areaNo) areaNo->SetEnabled(isActive);
}

void PopSelectArea::ArrowAlpha0() {
    engine::Color rgb = RightArrow ? RightArrow->color : engine::Color::white();
    SetAlpha(LeftArrow.get(), 0, rgb);
    SetAlpha(RightArrow.get(), 0, rgb);
}

void PopSelectArea::FixedUpdate() {
    if (!isOpenNewStage) return;
    for (auto& b : animSpLocks)
        if (b && !b->GetisAnimEnd()) return;
    // Cleared before the fade starts; otherwise each later step would start another fade.
    isOpenNewStage = false;
    // The fade can outlive the panel, so the callback holds a Ref and tests it first.
    engine::Ref<PopSelectArea> self(this);
    auto finish = [self] {
        PopSelectArea* me = self.get();
        if (!me) return;
        for (auto& img : me->buttonImages)
            if (img) img->raycastTarget = true;
        if (me->blackBackGround) me->blackBackGround->gameObject()->SetActive(false);
        me->isUnlockEnd = true;
        if (me->layerChangeCanvas) me->layerChangeCanvas->sortingOrder = me->prevLayerCanvas;
        if (me->layerChangeSpRender) me->layerChangeSpRender->sortingOrder = me->prevLayerSpRender;
        me->animSpLocks.clear();
    };
    if (blackBackGround)
        engine::Tweens::Fade(blackBackGround.get(), 0, 0.3f).OnComplete(finish);
    else
        finish();
}
