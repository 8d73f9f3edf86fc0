#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/widgets/MagicPowerManager.h"
#include "game/common/widgets/PopupAnimation.h"
#include "game/screens/challenge/PopChallengeOpen.h"
#include "game/screens/databook/DataManager.h"
#include "game/screens/idle/PopIdle.h"
#include "game/screens/powerups/PowerupManager.h"
#include "game/screens/stageselect/PopSelectArea.h"
#include "game/screens/stageselect/PopSelectStart.h"
#include "game/screens/worldmap/SelectMap.h"

// The controller of the map scene "Select": one screen with three modes (the world map with its
// stage selection, the power-up shop and the data book) switched behind a clockwise wipe. It
// runs the options, idle and developer-info popups, follows the world map's walks, plays the
// opening of a newly reached area, and hands the chosen stage to the stage-start popup.
//
// Its Start calls into the map, the area panel, the start popup, the power-up screen, the idle
// content and the counter, so the scene creates it after all of them (creation order is start
// order).
class StageSelectManager : public engine::Component {
public:
    enum class SelectMode : uint8_t { None = 0, Select = 1, PowerUp = 2, Data = 3 };
    enum class OptionMode : uint8_t { None = 0, OpenTween = 1, Open = 2, Active = 3, CloseTween = 4, Close = 5 };

    SelectMode currentMode = SelectMode::Select, nextMode = SelectMode::Select;
    OptionMode currentOption = OptionMode::None;
    bool isModeChangeClosing = false, isModeChange = false;
    uint16_t currentArea = 1, maxArea = 1;
    float cfillAmount = 0;
    float waitSeconds = 0.5f;
    engine::Ref<SelectMap> sMap;
    engine::Ref<PowerupManager> popPowUp;
    engine::Ref<PopSelectArea> popSelectArea;
    engine::Ref<PopSelectStart> popSelectStart;
    engine::Ref<PopupAnimation> popOption, popTolvex, popIdle;
    engine::Ref<DataManager> popDataBox;
    engine::Ref<PopIdle> idleManager;
    engine::Ref<engine::GameObject> screenMask;
    engine::Ref<engine::Image> screenPic;
    engine::Ref<MagicPowerManager> shojiMP;
    engine::Ref<SoundMain> soundM;
    engine::Ref<engine::Image> areaOpenRightArrowImageAlpha;
    std::vector<engine::Ref<engine::Image>> areaOpenImageAlpha;
    std::vector<engine::Ref<engine::Text>> areaOpenTextAlpha;
    std::vector<engine::Ref<engine::Transform>> areaOpenTopAnim, areaOpenBottomAnim;
    std::vector<engine::Ref<engine::Image>> areaOpenRaycast;
    engine::Ref<engine::Image> powUpNoLookMark;
    engine::Ref<engine::GameObject> challengeToMoveX_Mimic, challengeToVisChallengeButton;
    engine::Ref<PopChallengeOpen> popChallengeOpen;

    static constexpr float MOVE_SECONDS = 0.3f;
    static constexpr float WAIT_SECONDS = 0.5f;
    static constexpr float visinAnimSec = 0.3f;

    // Bound to the screen's buttons.
    void OpenMapMode();
    void OpenPowerupMode();
    void OpenDataMode();
    void OpenOptionMode();
    void CloseOption();
    void OnOpenTolvex();
    void OnCloseTolvex();
    void OnOpenIdle();
    void OnCloseIdle();
    void OnToChallenge();
    void OnTwitter();
    void OnForm();

    void StartModeChange(SelectMode nextMode);

    void Start() override;
    void FixedUpdate() override;

private:
    void ModeChangeStep();
    void CloseModeScreen(SelectMode mode);
    void OpenModeScreen(SelectMode mode);
    void OpenAreaEnd();
    void SetMapInput(bool on);
    void PlayIdleAttention();
};
