#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"

void RegisterGameScenes() {
    // The start-up scene; its objects arrive with the start-up component.
    if (!engine::SceneManager::HasScene("Start")) engine::SceneManager::RegisterScene("Start", [] {});
}

std::string FirstSceneName() { return "Start"; }
