/*
 * Plays one story scene from its script and then leaves it. Start loads the actions, stages their
 * figures and runs step 0; ToNextStory raises storyCnt, and StoryCntToAction runs the actions
 * whose TalkNo equals it. A step follows on the next button, the end of a fade or, for the first
 * one, a timer. FixedUpdate drives this through currentStat: Normal until the last step, then
 * either another scene or the ending states, which finish with a tap that Update turns into the
 * title scene.
 */
#include "game/story/player/StoryMain.h"

#include <algorithm>

#include "engine/core/Templates.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/common/util/DebugScript.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/util/KUtil.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/story/script/StoryData.h"

using CID = Constants::CharacterID;
using Effect = Constants::ScreenEffectType;
using Pattern = Constants::AnimationPattern;
using SCENE = Constants::SCENE;

void StoryMain::ShowBackground(int areaNo) {
    for (auto* bg : {TopBG.get(), BottomBG.get(), TalkHider.get()})
        if (bg) bg->ChangeBackGround(areaNo);
}

void StoryMain::Start() {
    const uint8_t area = Main::currentArea;
    const uint8_t stage = Main::currentStage;
    ShowBackground(area);
    // Kept as the base for BGMove, so background shifts do not add up from step to step.
    if (TopBG) bgStartPosX = TopBG->transform()->position().x;

    const uint8_t story = Constants::StagenoToStoryno(stage);
    // Story 4 leads on to the map, or to the ending when the area is AREA_MAX; other stories lead
    // into the game.
    if (story == 4) setSceneCheck = area == Constants::AREA_MAX ? SCENE::END : SCENE::MAP;
    else setSceneCheck = SCENE::Game;
    if (setSceneCheck == SCENE::END && skipButton) skipButton->gameObject()->SetActive(false);

    currentStoryNo = story;
    storyActions = StoryData::GetStoryActions(area, story);
    // Must come before the staging loop, because SetAnimChara looks up templates through
    // charaAnim.
    if (storyCharaManager) storyCharaManager->charaAnim = charaAnimBase;

    // Only an unwatched story is marked as being watched, so replaying one keeps its Watched mark.
    if (SaveDataManager::LoadToStoryCheck(area, story) == Constants::StoryFlg::NoWatch)
        SaveDataManager::SaveToStoryCheck(area, story, Constants::StoryFlg::Watching);
    Main::ClearStoryStartReset();

    storyCntMax = 0;
    // Stages the figures of the whole script before step 0 runs, since an action for an unstaged
    // figure is skipped. The highest TalkNo becomes the last step; with an empty script it stays 0
    // and FixedUpdate leaves the scene at once.
    for (const StoryAction& action : storyActions) {
        storyCntMax = std::max<int16_t>(storyCntMax, action.TalkNo);
        if (action.AnimChara != CID::None && storyCharaManager) storyCharaManager->SetAnimChara(action);
    }
    if (!KUtil::isWindowsEditor() && debugLoadButton) debugLoadButton->SetActive(false);

    storyCnt = 0;
    StoryCntToAction();
    isFirstLoad = true;
    firstStartSeconds = kFirstAdvanceSeconds;

    const CID item = Constants::GetItemTypeID(area, stage);
    if (item == CID::Golem || item == CID::Witch || item == CID::Dragon) SaveDataManager::SaveOpenLecipe(item);
    if (area == 2 && stage == 1) SaveDataManager::SaveCharacterCntUp(CID::Elf, 0);
    currentStat = StoryStat::Normal;
}

void StoryMain::StoryCntToAction() {
    for (const StoryAction& action : storyActions)
        if (action.TalkNo == storyCnt) RunAction(action);
}

// Carries out one action: speech first, then one of popup, animation, move or turn, then screen
// effect, background, sound and camera. AnimChange also moves the figure, so MoveAction is called
// only for actions without an animation.
void StoryMain::RunAction(const StoryAction& action) {
    if (!action.Talk.empty()) {
        if (soundM) soundM->SEUI_StoryTalk();
        if (fukidashiM)
            fukidashiM->createTalk(storyCnt, action, storyCharaManager ? storyCharaManager->GetisLeft(action) : false);
    }

    if (action.Animation == Pattern::OpenPop) {
        if (popGetItem) popGetItem->AnimationStart(Main::currentArea, Main::currentStage);
    } else if (action.Animation != Pattern::None) {
        if (storyCharaManager) storyCharaManager->AnimChange(storyCnt, action);
    } else if (action.MoveTo != 0 || action.MoveToX != 0 || action.MoveToY != 0 || !action.SpawnDirection.empty()) {
        if (storyCharaManager) storyCharaManager->MoveAction(storyCnt, action);
    } else if (!action.MoveEndDirection.empty()) {
        if (storyCharaManager) storyCharaManager->DicretionChangeOnly(action);
    }

    if (screenEffect) {
        switch (action.ScreenEffect) {
            case Effect::None: break;
            case Effect::BlackOutRelease:
            case Effect::WhiteOutRelease:
                // Speech bubbles are removed before the cover opens, so none from the dark part
                // shows in the new picture.
                if (fukidashiM) fukidashiM->deleteAllTalk();
                screenEffect->ScreenEffectStart(storyCnt, action);
                break;
            case Effect::SPBlackOut:
                // The button stops working at once, while its picture takes ScreenEffectTime to
                // fade along with the screen.
                if (nextButton) nextButton->SetEnabled(false);
                if (bonusBanner) bonusBanner->SetEnabled(false);
                screenEffect->SpecialBlackOut(storyCnt, action, nextButtonImage.get());
                screenEffect->ScreenEffectStart(storyCnt, action);
                break;
            default: screenEffect->ScreenEffectStart(storyCnt, action); break;
        }
    }

    if (action.BGAriaNo != 0) ShowBackground(action.BGAriaNo);
    if (!action.BGMName.empty()) {
        if (!SoundMain::IsStoryMusicCue(action.BGMName))
            engine::Log::Warning("StoryMain: \"" + action.BGMName + "\" is no story music; the music goes on");
        else if (soundM)
            soundM->BGMPlayStory(action.BGMName);
    }
    if (!action.SEName.empty()) {
        if (!SoundMain::IsStorySoundCue(action.SEName))
            engine::Log::Warning("StoryMain: \"" + action.SEName + "\" is no story sound; nothing plays");
        else if (soundM)
            soundM->SEStory(action.SEName);
    }
    const float onePoint = storyCharaManager ? storyCharaManager->onePoint : 0.7111111f;
    if (action.MoveCamera != 0) {
        // The scene slides left to show a point further right: MoveCamera 4 gives x = -3 *
        // 0.7111111, about -2.13. The tween gets no id, so skips that go by id do not finish it.
        engine::Tweens::MoveLocalX(transform(), -(action.MoveCamera - 1) * onePoint, action.MoveCameraTime)
            .SetEase(engine::Ease::Linear);
    }
    if (action.BGMove != 0 && TopBG) {
        engine::Transform* t = TopBG->transform();
        engine::Vector3 p = t->position();
        // With the default onePoint the factor is about -0.289, so BGMove 2 puts the background
        // about 0.58 left of its start.
        p.x = bgStartPosX + action.BGMove * (onePoint - 1);
        t->SetPosition(p);
    }
}

void StoryMain::ToNextStory() {
    if (storyCnt >= storyCntMax) return;
    ++storyCnt;
    if (soundM) soundM->SEUI_Stop();
    // What is left of the old step is finished before the new actions run; done afterwards, the
    // skips would cut short the clips and fades just started.
    if (fukidashiM) fukidashiM->AnimSkip();
    if (storyCharaManager) storyCharaManager->AnimSkip();
    if (screenEffect) screenEffect->AnimSkip();
    StoryCntToAction();
    // Ends the first-step timer, also when the player advanced before it ran out.
    isFirstLoad = false;
}

void StoryMain::OnNextStory() {
    if (soundM) soundM->SEUI_OK();
    ToNextStory();
}

void StoryMain::OnStorySkip() {
    if (isScreenChanging) return;
    if (FadeManager* fade = FadeManager::Instance(); fade && fade->GetisFading()) return;
    // Only notes the wish; FixedUpdate acts on it while steps remain.
    isSkip = true;
}

void StoryMain::StoryCheckEnd() {
    SaveDataManager::SaveToStoryCheck(Main::currentArea, currentStoryNo, Constants::StoryFlg::Watched);
}

void StoryMain::NextScene() {
    // A skipped story comes through here as well and counts as watched.
    StoryCheckEnd();
    if (setSceneCheck == SCENE::END) {
        // The ending plays inside this scene, and leaving Normal keeps FixedUpdate from coming
        // here again.
        currentStat = StoryStat::EndingBlackOutRelease;
        return;
    }
    if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(setSceneCheck, -1, false);
    // Stops FixedUpdate from asking for the scene again on the next step, and makes OnStorySkip
    // refuse.
    isScreenChanging = true;
    isSkip = false;
}

void StoryMain::FixedUpdate() {
    switch (currentStat) {
        case StoryStat::Normal:
            // A skip goes before a finished fade, and both go before the timer. Once the last step
            // has run, the next fixed step leaves the scene, so that step's own actions get no
            // waiting time here.
            if (storyCnt < storyCntMax) {
                if (isSkip) {
                    NextScene();
                } else if (screenEffect && screenEffect->isNext) {
                    ToNextStory();
                } else if (isFirstLoad) {
                    firstStartSeconds -= engine::Time::deltaTime;
                    if (firstStartSeconds <= 0) ToNextStory();
                }
            } else if (!isScreenChanging) {
                NextScene();
            }
            break;
        case StoryStat::EndingBlackOutRelease:
            // Tried again on each fixed step until the last black-out has finished; the ending is
            // then made as the cover begins to open. Changing the state first means it is made
            // once.
            if (!screenEffect || screenEffect->BlackOutEndCheckAndRelease()) {
                currentStat = StoryStat::EndingWait;
                if (nextButton) nextButton->gameObject()->SetActive(false);
                engine::GameObject* ending = endingBoardBase.empty() ? nullptr : engine::Instantiate(endingBoardBase, transform());
                endingObj = ending ? ending->GetComponent<EndingController>() : nullptr;
                if (!endingObj) engine::Log::Error("StoryMain: the ending \"" + endingBoardBase + "\" cannot be made");
                SaveDataManager::SaveCharacterCntUp(CID::Special, 0);
            }
            break;
        case StoryStat::EndingWait:
            // waitCnt counts fixed steps after the movie has ended. Without an ending object the
            // count starts straight away, so the player can still reach the title.
            if (!endingObj || endingObj->isEndEndingMovie()) {
                ++waitCnt;
                if (waitCnt >= Main::fps * kEndingWaitSeconds) currentStat = StoryStat::EndingTapToEnd;
            }
            break;
        default: break;
    }
}

bool StoryMain::TouchBegan() {
    if (engine::Input::GetMouseButtonDown(0)) return true;
    for (const engine::Touch& t : engine::Input::touches())
        if (t.phase == engine::TouchPhase::Began) return true;
    return false;
}

void StoryMain::Update() {
    if (engine::Settings::Get().isDevelopmentBuild) DebugScript::DebugKeys();
    if (currentStat == StoryStat::EndingTapToEnd && TouchBegan()) {
        Main::ClearStoryStartReset();
        if (FadeManager* fade = FadeManager::Instance()) fade->LoadScene(SCENE::TITLE, -1, false);
        // Leaving the tap state keeps a second tap from loading the title again.
        currentStat = StoryStat::EndingToTitle;
    }
}
