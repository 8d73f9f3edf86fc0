#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"

// The challenge scene's controller: the four modes start a challenge battle, one button leads
// back to the map, and two switch between the mode selection and the shop.
class ChallengeManager : public engine::Component {
public:
    enum class ChallengeStat : uint8_t { ModeSelect = 0, Shop = 1 };
    enum class ChangeStat : uint8_t { None = 0, Closing = 1, Wait = 2, Opening = 3 };

    engine::Ref<engine::Image> challengeStatChangePic;
    engine::Ref<engine::GameObject> challengeStatChangeObj;
    // The two screens; the one asked for is shown and the other hidden.
    engine::Ref<engine::Canvas> chaSelectCanvas;
    engine::Ref<engine::Canvas> chaShopCanvas;
    engine::Ref<engine::Image> clearMark5;
    engine::Ref<engine::Image> clearMark7;
    engine::Ref<engine::Image> clearMark10;
    ChallengeStat chaStat = ChallengeStat::ModeSelect;
    ChallengeStat nextStat = ChallengeStat::ModeSelect;
    engine::Ref<SoundMain> soundM;
    float waitCnt = 0;
    ChangeStat changeStat = ChangeStat::None;

    // Bound to the buttons.
    void OnStartChallenge5Min() { SelectChallenge(Constants::ChallengeMode::OneFiveMin); }
    void OnStartChallenge7Min() { SelectChallenge(Constants::ChallengeMode::OneSevenMin); }
    void OnStartChallenge10Min() { SelectChallenge(Constants::ChallengeMode::OneTenMin); }
    void OnStartChallengeMugen() { SelectChallenge(Constants::ChallengeMode::OneMugen); }
    void SelectChallenge(Constants::ChallengeMode setChallenge);
    void OnToSelectMapScene();
    void OnToShop() { StatChange(ChallengeStat::Shop); }
    void OnToChallengeSelect() { StatChange(ChallengeStat::ModeSelect); }

    // Asks for a screen when no switch is under way, and switches to it at once.
    void StatChange(ChallengeStat setNextStat);
    // Loads the challenge battle with the mode already set.
    void StartToChallengeMode();

    void Start() override;

private:
    void ShowStat();
};
