/*
 * Prepares the title in Start and guards the way out of it. Each party figure is either animated
 * or hidden by its saved join state. FixedUpdate runs TimeOut down and raises isCanPush, which
 * GameStart requires, and isGameStart then blocks a second start. The credit popup's own
 * isNonActive state decides whether it may open or close.
 */
#include "game/screens/title/TitleScene.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/common/figures/AnimationName.h"
#include "game/common/scene/FadeManager.h"
#include "game/common/state/Main.h"
#include "game/common/state/SaveDataManager.h"
#include "game/framework/GameConsts.h"
#include "game/framework/ZDCoreUtils.h"
#include "platform/android/JavaException.h"

namespace {
using CID = Constants::CharacterID;
using ST = Constants::SkillType;
}  // namespace

void TitleScene::Awake() {
    if (versionText) versionText->gameObject()->SetActive(false);
}

void TitleScene::Start() {
    if (creditPop) creditPop->gameObject()->SetActive(false);
    if (soundM) soundM->BGMPlayTitle();
    struct Member {
        ST skill;
        CID id;
        // Refers to the scene's own field, so the table must not outlive this call.
        engine::Ref<engine::SpriteAnimationPlayer>& figure;
    };
    const Member party[] = {
        {ST::Brave, CID::Brave, yusha},
        {ST::Wizard, CID::Wizard, wizard},
        {ST::Healer, CID::Healer, healer},
        {ST::Fighter, CID::Fighter, fighter},
    };
    // animStart looks the figure up again by id, so a new member needs a row here and a case
    // there.
    for (const Member& m : party) {
        if (SaveDataManager::isJoinBraveParty(m.skill)) animStart(m.id);
        else if (m.figure) m.figure->gameObject()->SetActive(false);
    }
}

void TitleScene::animStart(Constants::CharacterID setID) {
    engine::SpriteAnimationPlayer* figure = nullptr;
    switch (setID) {
        case CID::Brave: figure = yusha.get(); break;
        case CID::Wizard: figure = wizard.get(); break;
        case CID::Healer: figure = healer.get(); break;
        case CID::Fighter: figure = fighter.get(); break;
        default: return;
    }
    if (!figure) return;
    auto pattern = setID == CID::Fighter ? Constants::AnimationPattern::Walk2 : Constants::AnimationPattern::Walk;
    figure->Play(AnimationName::GetAnimationName(setID, pattern), -1);
}

void TitleScene::FixedUpdate() {
    // Once TimeOut is below zero the wait is over and the step does nothing more.
    if (TimeOut < 0) return;
    TimeOut -= engine::Time::deltaTime;
    if (TimeOut <= 0) isCanPush = true;
}

void TitleScene::GameStart() {
    if (!isCanPush || isGameStart) return;
    FadeManager* fade = FadeManager::Instance();
    // Leaving before isGameStart is set means a tap refused during a fade can simply be repeated.
    if (!fade || fade->isFading) return;
    // The battle mode, and the stage for an unfinished prologue, are set before the load is
    // requested, so the next scene can find them in place.
    Main::SetNormalBattle();
    Constants::SCENE next = Constants::SCENE::MAP;
    if (!SaveDataManager::isTutorialEnd(TutorialManager::TutorialNo::Prologue)) {
        Main::NextStageSet(1, 1);
        next = Constants::SCENE::STORY;
    }
    fade->LoadScene(next, -1, false);
    if (soundM) soundM->SEUI_TitleStart();
    isGameStart = true;
}

void TitleScene::OpenCredit() {
    if (!creditPop || !creditPop->isNonActive()) return;
    if (soundM) soundM->SEUI_PopOpen();
    // Start left the popup's object inactive, so it is switched on before its animation is
    // started.
    creditPop->gameObject()->SetActive(true);
    creditPop->OpenPopAnimation();
}

void TitleScene::CloseCredit() {
    if (!creditPop || creditPop->isNonActive()) return;
    if (soundM) soundM->SEUI_PopClose();
    creditPop->ClosePopAnimation();
}

void TitleScene::OpenPrivacyPolicy() {
    if (soundM) soundM->SEUI_PopOpen();
    engine::Application::OpenURL(GameConsts::GAME_PP_URL());
}

void TitleScene::OpenCadpa() {
    // The plug-in reports its failures as exceptions; the title stays usable without the notice.
    try {
        ZDCoreUtils::BroadcastCommand(GameConsts::OpenCadpa, "");
    } catch (const platform::JavaException& e) {
        engine::Log::Error(std::string("TitleScene: the age-rating notice cannot be opened: ") + e.what());
    }
}
