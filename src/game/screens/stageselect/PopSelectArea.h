#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/world/SpriteRenderer.h"
#include "game/screens/stageselect/SpriteLockChange.h"

// The area panel: the area's name and number, two area arrows, five stage buttons and the
// area-clear mark. It decides which buttons are open, locked or just unlocked; while buttons
// unlock the panel is lifted above a dimmer and takes no touches.
class PopSelectArea : public engine::Component {
public:
    engine::Ref<SpriteLockChange> stage1, stage2, stage3, stage4, stage5;
    engine::Ref<engine::Text> areaName, areaNo;
    uint8_t currentAreaNo = 1;
    engine::Ref<engine::Image> LeftArrow, RightArrow;
    engine::Ref<engine::Canvas> layerChangeCanvas;
    engine::Ref<engine::SpriteRenderer> layerChangeSpRender;
    int prevLayerCanvas = 0, prevLayerSpRender = 0;
    engine::Ref<engine::Image> blackBackGround;
    std::vector<engine::Ref<engine::Image>> buttonImages;
    engine::Ref<engine::Image> areaClearMark;
    bool isOpenPop = false;
    uint8_t startStageNo = 1;
    bool isOpenNewStage = false;
    bool isUnlockEnd = false;
    uint8_t maxArea = 0;  // read from the save on first use
    std::vector<engine::Ref<SpriteLockChange>> animSpLocks;

    // Bound to the stage buttons with 1 to 5.
    void StartStage(int stageNo);
    void SelectStage(int stageNo);
    void SelectRelease();
    void ChangeArea(uint8_t areaNo);
    void SetActive(bool isActive);
    void ArrowAlpha0();

    void Awake() override;
    void FixedUpdate() override;

private:
    SpriteLockChange* Button(int stageNo) const;
    engine::Color dimmerColor_{0, 0, 0, 0.5f};
};
