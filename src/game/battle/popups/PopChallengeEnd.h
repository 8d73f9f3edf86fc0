#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/common/sound/SoundMain.h"
#include "game/common/state/Constants.h"
#include "game/common/widgets/MagicPowerManager.h"

// The result of a challenge battle: the time survived, the challenge money gained and the
// in-run levels of the seventeen level-up kinds, with a new battle, the way back to the
// challenge screen, and a share picture of the board.
class PopChallengeEnd : public engine::Component {
public:
    using SCT = Constants::SkillChallengeType;
    static constexpr size_t LV_COUNT = 17;
    // The kind shown by each level text, in order.
    static const std::array<SCT, LV_COUNT>& LvKinds();

    engine::Ref<engine::GameObject> buttonCanvas;
    engine::Ref<engine::GameObject> resultBoard;
    engine::Ref<MagicPowerManager> mpManagerGotMP;
    engine::Ref<engine::GameObject> plusObj;
    engine::Ref<engine::Text> mpText;
    engine::Ref<engine::Text> time;
    engine::Ref<engine::Image> timePic;
    bool isChallengeEndStart = false;
    engine::Ref<SoundMain> soundM;
    std::array<engine::Ref<engine::Text>, LV_COUNT> setLvs{};
    bool isClear = false;
    engine::Ref<engine::RectTransform> screenShotRect;
    engine::Ref<engine::GameObject> pshotoWhiteBack;
    // Sees the share's picture and message (nothing else receives them); for tests.
    std::function<void(const engine::Picture&, const std::string&)> shareObserver;

    void Start() override;
    void GenerateChallengeEnd(int64_t money, float elapsed, bool isWin);
    void toRetry();
    void OnToMap();
    void OnShare();

    // "mm:ss" of the time survived in a mode: capped at the mode's length, uncapped when
    // endless, 0 for a mode the game does not know.
    static std::string TimeText(Constants::ChallengeMode mode, float elapsed);
    static std::string ShareMessage(Constants::ChallengeMode mode, bool isWin);

private:
    engine::Routine ShareRoutine();
    engine::Vector3 boardScale_{1, 1, 1};
};
