#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/figures/CharacterIcon.h"
#include "game/common/widgets/PopupAnimation.h"

class PopSelectArea;

// The stage-start popup: the stage's reward, time and enemy icons, with the stage arrows and the
// start button. The scene holds a main copy and a sub copy (linked by popSub) that slide past
// each other when the player steps from stage to stage. A requested stage is taken over on the
// controller's next fixed step (SelfUpdate).
class PopSelectStart : public engine::Component {
public:
    engine::Ref<engine::Text> areaNameText, areaNoText, stageNoText;
    engine::Ref<engine::Text> MagicPowerText, TimeText;
    engine::Ref<engine::Image> RightArrow, LeftArrow;
    std::vector<engine::Ref<CharacterIcon>> icons = std::vector<engine::Ref<CharacterIcon>>(8);
    engine::Ref<PopupAnimation> popAnim;
    engine::Ref<PopSelectArea> popSelect;
    engine::Ref<PopSelectStart> popSub;
    bool isMain = false;
    bool isClosePop = false;
    bool isActive = false;
    uint8_t nextArea = 0, nextStage = 0;
    uint8_t maxStage = 1;
    uint8_t backArea = 0;
    float initLocalX = 0;
    engine::Vector3 startScale{1, 1, 1};
    uint8_t reserveArea = 0, reserveStage = 0;
    bool isReserve = false;
    std::string tweenID = "popSelectStartMove";

    void Init(bool setIsMain);
    void SetActive(bool isActive);
    void OpenSelectStart(uint8_t areaNo, uint8_t stageNo);
    void SelfUpdate();
    void SelectAreaStageReset();
    // Bound to the popup's buttons.
    void OnGameStart();
    void OnStageLeft();
    void OnStageRight();
    void OnClosePop();
    void BlackBackClose();

    // The enemies a stage shows: first appearances of (figure, rank) in slot order, with the
    // stage-5 manager after a Brave boss in area 5.
    static std::vector<std::pair<Constants::CharacterID, int>> StageEnemies(uint8_t area, uint8_t stage);
};
