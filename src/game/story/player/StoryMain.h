#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/common/figures/BackgroundManager.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/Constants.h"
#include "game/common/sound/SoundMain.h"
#include "game/story/effects/EndingController.h"
#include "game/story/effects/PopStoryGetItems.h"
#include "game/story/effects/ScreenEffectManager.h"
#include "game/story/player/StoryCharaManager.h"
#include "game/story/script/StoryAction.h"
#include "game/story/talk/FukiDashiManager.h"

// Plays the story of Main's current area and stage: loads its script, stages its figures, runs
// it talk number by talk number as the player taps next, records it as watched, and then goes
// on to the stage's battle, the map, or after the last area's final story the ending and the
// title. It sits on the scene's camera.
class StoryMain : public engine::Component {
public:
    enum class StoryStat : uint8_t {
        Normal = 0,
        EndingBlackOutRelease = 1,
        EndingWait = 2,
        EndingTapToEnd = 3,
        EndingToTitle = 16,
    };

    engine::Ref<CharaAnmations> charaAnimBase;
    engine::Ref<SoundMain> soundM;
    engine::Ref<FukiDashiManager> fukidashiM;
    engine::Ref<StoryCharaManager> storyCharaManager;
    engine::Ref<ScreenEffectManager> screenEffect;
    engine::Ref<engine::GameObject> blackBG;  // not used
    engine::Ref<BackgroundManager> TopBG, BottomBG, TalkHider;
    engine::Ref<PopStoryGetItems> popGetItem;
    bool isSkip = false;
    int16_t storyCnt = 0;
    int16_t storyCntMax = 0;
    std::vector<StoryAction> storyActions;
    bool isScreenChanging = false;
    engine::Ref<engine::GameObject> debugLoadButton;
    float bgStartPosX = 0;
    uint8_t currentStoryNo = 0;
    bool isFirstLoad = false;
    float firstStartSeconds = 0;
    Constants::SCENE setSceneCheck = Constants::SCENE::Game;
    std::string endingBoardBase;  // the ending template
    engine::Ref<EndingController> endingObj;
    StoryStat currentStat = StoryStat::Normal;
    engine::Ref<engine::Button> skipButton, nextButton;
    engine::Ref<engine::Image> nextButtonImage;
    engine::Ref<engine::Image> bonusBanner;
    int32_t waitCnt = 0;

    // Seconds before talk 1 runs by itself, and seconds the ending waits after its main part.
    static constexpr float kFirstAdvanceSeconds = 0.8f;
    static constexpr int kEndingWaitSeconds = 5;

    void StoryCntToAction();
    void ToNextStory();
    void OnNextStory();
    void OnStorySkip();
    void NextScene();
    void StoryCheckEnd();
    void OnStoryLoad() {}

    void Start() override;
    void FixedUpdate() override;
    void Update() override;

private:
    void RunAction(const StoryAction& action);
    void ShowBackground(int areaNo);
    static bool TouchBegan();
};
