/*
 * Runs the game's registrations in a fixed order: start-up hooks first, then the figure templates,
 * then the five scenes. It also gives the name of the scene that heads the build's list.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/SceneManager.h"
#include "game/common/figures/CharaAnmations.h"
#include "game/common/state/StartupHooks.h"
#include "game/scenes/ChallengeSceneBuilder.h"
#include "game/scenes/GameScene.h"
#include "game/scenes/SelectScene.h"
#include "game/scenes/StoryScene.h"
#include "game/scenes/TitleSceneBuilder.h"

void RegisterGameScenes() {
    RegisterCommonStartupHooks();
    CharaAnmations::RegisterTemplates();
    RegisterGameScene();
    RegisterStoryScene();
    RegisterTitleScene();
    RegisterChallengeScene();
    RegisterSelectScene();
}

std::string FirstSceneName() { return "Title"; }
